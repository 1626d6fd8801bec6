// The page's entry holds only what must run first: the desktop store's first load goes out
// before the rest of the page (React, the model, the shell) is parsed and run, so the host reads
// the workspace while that happens. The rest comes as its own chunk, preloaded by the page.
// eslint-disable-next-line no-restricted-imports -- the one piece of the session needed this early
import { startFirstLoad } from "../session/firstLoad";
import { isKnownPath } from "./shell/knownPath";
import "./style/index.css";

// User-timing marks ("ivra:…") name the steps of the start for the start-up benchmark.
performance.mark("ivra:entry");
if (isKnownPath(window.location.pathname)) startFirstLoad();

void import("./renderPage").then(({ renderPage }) => renderPage());
