import { mkdirSync } from "node:fs";
import { join } from "node:path";
import type { Browser, BrowserContext } from "playwright-core";
import { afterAll, afterEach, beforeAll } from "vitest";
import { launchChromium, openProfile } from "./chromium";
import { DIST_DIR, REPO_ROOT, ensureProductionBuild } from "./productionBuild";
import { serveDirectory, type StaticServer } from "./staticServer";

/** Where the browser tests keep their screenshots. */
export const SCREENSHOTS = join(REPO_ROOT, "test-results", "browser");

export interface Viewport {
  width: number;
  height: number;
}

export interface BrowserSuite {
  /** The origin that serves the production build. */
  readonly origin: string;
  readonly browser: Browser;
  /** A fresh profile (see `openProfile`), closed when the test that opened it ends. */
  newProfile(viewport?: Viewport, options?: { hasTouch?: boolean }): Promise<BrowserContext>;
}

/**
 * Serves the production build and starts Chromium once for the file's tests; every profile a
 * test opens is closed after it.
 */
export function startBrowserSuite(): BrowserSuite {
  let server: StaticServer | undefined;
  let browser: Browser | undefined;
  const open: BrowserContext[] = [];

  beforeAll(async () => {
    ensureProductionBuild();
    mkdirSync(SCREENSHOTS, { recursive: true });
    server = await serveDirectory(DIST_DIR);
    browser = await launchChromium();
  });

  afterEach(async () => {
    await Promise.all(open.splice(0).map((profile) => profile.close()));
  });

  afterAll(async () => {
    await browser?.close();
    await server?.close();
  });

  const started = <T>(value: T | undefined): T => {
    if (value === undefined) throw new Error("the browser suite has not started");
    return value;
  };

  return {
    get origin() {
      return started(server).origin;
    },
    get browser() {
      return started(browser);
    },
    async newProfile(viewport, options) {
      const profile = await openProfile(started(browser), viewport, options);
      open.push(profile);
      return profile;
    },
  };
}
