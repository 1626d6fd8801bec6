import { createServer, type Server } from "node:http";
import type { AddressInfo } from "node:net";
import { chromium, type Browser } from "playwright-core";
import { WORKSPACE_KEY } from "../browserCopy";
import {
  measureCheckpoints,
  restoreInPage,
  runTimerFor,
  waitForHydration,
  type Measurement,
  type MinuteRun,
} from "./pageSide";
import { NAME_HELPER } from "./nameHelper";
import type { BenchWorkspace } from "./workspaces";

const CHROMIUM_FLAGS = [
  "--headless",
  "--no-sandbox",
  "--disable-gpu",
  "--disable-background-networking",
  "--disable-component-update",
  "--disable-sync",
  "--no-first-run",
];

function serve(harness: string): Promise<Server> {
  const pages: Record<string, [string, string]> = {
    "/": ["text/html", '<!doctype html><meta charset="utf-8"><script src="harness.js"></script>'],
    "/blank.html": ["text/html", '<!doctype html><meta charset="utf-8">'],
    "/harness.js": ["text/javascript", harness],
  };
  const server = createServer((request, response) => {
    const page = pages[request.url ?? ""];
    if (!page) {
      response.writeHead(404).end();
      return;
    }
    response.writeHead(200, { "content-type": `${page[0]}; charset=utf-8` }).end(page[1]);
  });
  return new Promise((resolve) => server.listen(0, "127.0.0.1", () => resolve(server)));
}

export interface BrowserRun {
  stored: string | null;
  loadError: string | null;
  measurement: Measurement | null;
  /** When the copy did not fit: what restoring the workspace in the page gave. */
  restore: { applied: boolean; error: string | null } | null;
  /** The timer run for a while, when asked for and the copy fitted. */
  timerRun: MinuteRun | null;
}

async function runOne(
  browser: Browser,
  origin: string,
  workspace: BenchWorkspace,
  rounds: number,
  timerSeconds: number | undefined,
): Promise<BrowserRun> {
  const context = await browser.newContext();
  try {
    const page = await context.newPage();
    await page.addInitScript(NAME_HELPER);
    await page.goto(`${origin}/blank.html`);
    const stored = await page.evaluate(
      ([key, text]) => {
        try {
          localStorage.setItem(key, text);
          return null;
        } catch (error) {
          return String(error);
        }
      },
      [WORKSPACE_KEY, workspace.text] as const,
    );
    await page.goto(`${origin}/`);
    const loadError = await page.evaluate(waitForHydration);
    if (stored !== null) {
      const restore = await page.evaluate(restoreInPage, workspace.text);
      return { stored, loadError, measurement: null, restore, timerRun: null };
    }
    if (loadError !== null) {
      return { stored, loadError, measurement: null, restore: null, timerRun: null };
    }
    const measurement = await page.evaluate(measureCheckpoints, {
      rounds,
      batch: 1,
      browserBaseline: true,
    });
    const timerRun =
      timerSeconds && !measurement.error ? await page.evaluate(runTimerFor, timerSeconds) : null;
    return { stored, loadError, measurement, restore: null, timerRun };
  } finally {
    await context.close();
  }
}

/** Times checkpoint dispatches in Chromium for each workspace. */
export async function benchBrowser(
  harness: string,
  workspaces: { workspace: BenchWorkspace; rounds: number; timerSeconds?: number }[],
): Promise<BrowserRun[]> {
  const server = await serve(harness);
  const origin = `http://127.0.0.1:${(server.address() as AddressInfo).port}`;
  const browser = await chromium.launch({
    executablePath: "/usr/bin/chromium",
    args: CHROMIUM_FLAGS,
  });
  try {
    const runs: BrowserRun[] = [];
    for (const { workspace, rounds, timerSeconds } of workspaces) {
      runs.push(await runOne(browser, origin, workspace, rounds, timerSeconds));
    }
    return runs;
  } finally {
    await browser.close();
    server.close();
  }
}
