import { StrictMode } from "react";
import { createRoot } from "react-dom/client";
import { isDesktopHost, StudyProvider } from "../session";
import { AppShell } from "./shell/AppShell";
import { isKnownPath } from "./shell/knownPath";
import { NotFoundPage } from "./shell/NotFoundPage";
import { PageErrorBoundary } from "./shell/PageErrorBoundary";

function Page() {
  if (!isKnownPath(window.location.pathname)) return <NotFoundPage />;
  return (
    <StudyProvider>
      <AppShell />
    </StudyProvider>
  );
}

/** Renders the page into its root element. */
export function renderPage(): void {
  performance.mark("ivra:page-chunk");
  // For the few rules that only the desktop window's engine needs.
  if (isDesktopHost()) document.documentElement.dataset.host = "desktop";
  createRoot(document.getElementById("root")!).render(
    <StrictMode>
      <PageErrorBoundary>
        <Page />
      </PageErrorBoundary>
    </StrictMode>,
  );
}
