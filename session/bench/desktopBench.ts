import { spawn, spawnSync, type ChildProcess } from "node:child_process";
import { existsSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";
import type { WebDriver } from "selenium-webdriver";
import { NAME_HELPER } from "./nameHelper";
import {
  measureCheckpoints,
  restoreInPage,
  runTimerFor,
  waitForHydration,
  type Measurement,
  type MinuteRun,
} from "./pageSide";
import type { BenchWorkspace } from "./workspaces";

const WEBDRIVER = "/usr/bin/WebKitWebDriver";

/** The automation build of the desktop program, when one was built. */
export function desktopBinary(): string | null {
  const candidates = [
    process.env.IVRA_HOST_BINARY,
    "build/bench/host/ivra",
    "build/test/host/ivra",
  ].filter((candidate): candidate is string => Boolean(candidate));
  const found = candidates.map((candidate) => path.resolve(candidate)).find(existsSync);
  return found && existsSync(WEBDRIVER) ? found : null;
}

/** The host's store benchmark of the same build as the program. */
export function storeBenchBinary(program: string): string | null {
  const binary = path.join(path.dirname(program), "bench", "store_bench");
  return existsSync(binary) ? binary : null;
}

/** A virtual display for the window when none is set. */
function startDisplay(): Promise<{ display: string; stop(): void } | null> {
  if (process.env.DISPLAY) {
    return Promise.resolve(null);
  }
  const xvfb: ChildProcess = spawn(
    "Xvfb",
    ["-displayfd", "1", "-screen", "0", "1280x800x24", "-nolisten", "tcp"],
    { stdio: ["ignore", "pipe", "ignore"] },
  );
  return new Promise((resolve, reject) => {
    xvfb.stdout!.once("data", (chunk: Buffer) =>
      resolve({ display: `:${chunk.toString().trim()}`, stop: () => xvfb.kill() }),
    );
    xvfb.once("error", reject);
  });
}

/** Runs a page-side function in the page through WebDriver and gives its result. */
function runInPage<A, R>(
  driver: WebDriver,
  pageFunction: (argument: A) => Promise<R>,
  argument: A,
): Promise<R> {
  return driver.executeAsyncScript<R>(
    `const done = arguments[arguments.length - 1];
     (${pageFunction.toString()})(arguments[0]).then(done, (error) => done({ failed: String(error) }));`,
    argument,
  );
}

export interface DesktopRun {
  loadError: string | null;
  restore: { applied: boolean; error: string | null };
  measurement: Measurement | null;
  /** The timer run for a while, when asked for. */
  timerRun: MinuteRun | null;
}

/**
 * Times checkpoint dispatches in the real desktop program: the harness runs in
 * the program's own page, beside the app, and stores through the host.
 */
export async function benchDesktop(
  binary: string,
  harness: string,
  workspaces: { workspace: BenchWorkspace; rounds: number; batch: number; timerSeconds?: number }[],
): Promise<DesktopRun[]> {
  // The end-to-end helpers read the program's path once, when first imported.
  process.env.IVRA_HOST_BINARY = binary;
  const { createSandbox, removeSandbox, startDesktop, waitFor } =
    await import("../../e2e/desktop/support/desktopHost");
  const display = await startDisplay();
  const runs: DesktopRun[] = [];
  try {
    for (const { workspace, rounds, batch, timerSeconds } of workspaces) {
      const sandbox = createSandbox();
      if (display) {
        sandbox.env.DISPLAY = display.display;
      }
      const desktop = await startDesktop(sandbox);
      try {
        const driver = desktop.driver;
        await driver.manage().setTimeouts({ script: 600_000 });
        // The app's own provider stores the first document; the harness starts after it.
        await waitFor(
          () =>
            driver
              .executeAsyncScript<boolean>(
                `const done = arguments[arguments.length - 1];
                 const host = window.__IVRA_HOST__;
                 if (!host) done(false);
                 else host.invoke("load_workspace", {}).then((text) => done(text !== null), () => done(false));`,
              )
              .then((stored) => (stored ? true : undefined)),
          "the program's first document",
        );
        await driver.executeScript(NAME_HELPER + harness);
        const loadError = await runInPage(driver, waitForHydration, undefined);
        const restore = await runInPage(driver, restoreInPage, workspace.text);
        const measurement =
          loadError === null && restore.applied
            ? await runInPage(driver, measureCheckpoints, { rounds, batch, browserBaseline: false })
            : null;
        const timerRun =
          measurement && !measurement.error && timerSeconds
            ? await runInPage(driver, runTimerFor, timerSeconds)
            : null;
        runs.push({ loadError, restore, measurement, timerRun });
      } finally {
        await desktop.stop();
        removeSandbox(sandbox);
      }
    }
  } finally {
    display?.stop();
  }
  return runs;
}

/**
 * The host's own save_document time for the same documents, from its store
 * benchmark, as the median of a few repetitions in milliseconds.
 */
export function hostSaveTimes(
  binary: string,
  workspaces: { mebibytes: number; workspace: BenchWorkspace }[],
): Map<number, number> {
  const folder = mkdtempSync(path.join(tmpdir(), "ivra-dispatch-bench-"));
  try {
    for (const { mebibytes, workspace } of workspaces) {
      writeFileSync(path.join(folder, `workspace-${mebibytes}mib.json`), workspace.text);
    }
    const out = path.join(folder, "figures.json");
    const run = spawnSync(
      binary,
      [
        "--benchmark_filter=^save_document/",
        "--benchmark_repetitions=3",
        `--benchmark_out=${out}`,
        "--benchmark_out_format=json",
      ],
      { env: { ...process.env, IVRA_BENCH_DATA: folder }, encoding: "utf8" },
    );
    const times = new Map<number, number>();
    if (run.status !== 0 || !existsSync(out)) {
      console.error(run.stderr);
      return times;
    }
    const figures = JSON.parse(readFileSync(out, "utf8")) as {
      benchmarks: { name: string; aggregate_name?: string; real_time: number; time_unit: string }[];
    };
    for (const { mebibytes } of workspaces) {
      const median = figures.benchmarks.find(
        (entry) =>
          entry.name.startsWith(`save_document/${mebibytes}MiB`) &&
          entry.aggregate_name === "median",
      );
      if (median) {
        const scale = { ns: 1e-6, us: 1e-3, ms: 1, s: 1e3 }[median.time_unit] ?? 1;
        times.set(mebibytes, median.real_time * scale);
      }
    }
    return times;
  } finally {
    rmSync(folder, { recursive: true, force: true });
  }
}
