import { By, until, type WebDriver } from "selenium-webdriver";
import { afterAll, beforeAll } from "vitest";
import {
  createSandbox,
  removeSandbox,
  startDesktop,
  type DesktopRun,
  type Sandbox,
} from "./desktopHost";

export interface DesktopSuite {
  readonly driver: WebDriver;
  readonly sandbox: Sandbox;
}

/**
 * One program for all of a file's tests, on a sandbox of its own: started before them (and, with
 * `waitForView`, once its first view is shown), stopped and its sandbox removed after them.
 */
export function startDesktopSuite(options: { waitForView?: boolean } = {}): DesktopSuite {
  let run: DesktopRun | undefined;

  beforeAll(async () => {
    run = await startDesktop(createSandbox());
    if (options.waitForView) {
      await run.driver.wait(until.elementLocated(By.css("main#main-content h1")), 20_000);
    }
  });

  afterAll(async () => {
    await run?.stop();
    if (run) removeSandbox(run.sandbox);
  });

  const started = (): DesktopRun => {
    if (run === undefined) throw new Error("the desktop suite has not started");
    return run;
  };
  return {
    get driver() {
      return started().driver;
    },
    get sandbox() {
      return started().sandbox;
    },
  };
}
