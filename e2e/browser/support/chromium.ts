import { chromium, type Browser, type BrowserContext, type Page } from "playwright-core";
import { guideLeftWorkspaceText } from "../../support/guideLeftWorkspace";
import { WORKSPACE_KEY } from "./workspacePage";

const CHROMIUM_ARGS = [
  "--no-sandbox",
  "--disable-gpu",
  "--disable-quic",
  "--no-first-run",
  "--lang=pt-BR",
  "--disable-background-networking",
  "--disable-component-update",
  "--disable-sync",
];

/** Debian's Chromium, headless, on a fresh temporary profile folder that Playwright removes. */
export function launchChromium(): Promise<Browser> {
  return chromium.launch({
    executablePath: "/usr/bin/chromium",
    headless: true,
    args: CHROMIUM_ARGS,
  });
}

/**
 * A fresh browsing profile: its pages share local storage, IndexedDB and Web Locks with each
 * other and with nothing else.
 */
export function openProfile(
  browser: Browser,
  viewport = { width: 1280, height: 860 },
  options: { hasTouch?: boolean } = {},
): Promise<BrowserContext> {
  return browser.newContext({ viewport, locale: "pt-BR", hasTouch: options.hasTouch ?? false });
}

export interface OpenOptions {
  /** Leave a new profile's workspace as a first start finds it, so the first-steps guide opens. */
  showGuide?: boolean;
}

const preparedProfiles = new WeakMap<BrowserContext, Promise<void>>();

/**
 * Before the profile's first load, stores a new workspace whose guide was already left, unless
 * a workspace is stored already. It runs once per profile on a stand-in page of the same
 * origin (intercepted, never served), so the page's own first load finds it and no guide races
 * with the test.
 */
function prepareProfile(context: BrowserContext, url: string): Promise<void> {
  let prepared = preparedProfiles.get(context);
  if (!prepared) {
    prepared = (async () => {
      const standIn = new URL("/.e2e-prepare-profile", url).href;
      const page = await context.newPage();
      try {
        await page.route(standIn, (route) =>
          route.fulfill({ contentType: "text/html", body: "<!doctype html><title>e2e</title>" }),
        );
        await page.goto(standIn);
        await page.evaluate(
          ([key, text]) => {
            if (localStorage.getItem(key) === null) localStorage.setItem(key, text);
          },
          [WORKSPACE_KEY, guideLeftWorkspaceText()],
        );
      } finally {
        await page.close();
      }
    })();
    preparedProfiles.set(context, prepared);
  }
  return prepared;
}

/**
 * Opens the workspace and waits until the provider has loaded it. A new profile gets a workspace
 * whose first-steps guide was already left, unless `showGuide` asks for a true first start.
 */
export async function openWorkspace(
  context: BrowserContext,
  url: string,
  options: OpenOptions = {},
): Promise<Page> {
  if (options.showGuide) {
    if (!preparedProfiles.has(context)) preparedProfiles.set(context, Promise.resolve());
  } else {
    await prepareProfile(context, url);
  }
  const page = await context.newPage();
  await page.goto(url);
  await page.locator("main#main-content h1").first().waitFor();
  return page;
}
