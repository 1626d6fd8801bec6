// Median time of one "timer.checkpoint" dispatch, from the call to the stored
// result, next to a baseline write of the same document measured in the same run.
import path from "node:path";
import { benchBrowser, type BrowserRun } from "./browserBench";
import {
  benchDesktop,
  desktopBinary,
  hostSaveTimes,
  storeBenchBinary,
  type DesktopRun,
} from "./desktopBench";
import { buildHarness } from "./harnessBundle";
import type { Measurement, MinuteRun } from "./pageSide";
import { benchWorkspace, median } from "./workspaces";

// 4 MiB is about the largest copy Chromium's local storage takes (5 Mi UTF-16 units per origin).
// The timer runs for a minute at the largest size each mode can store.
// IVRA_BENCH_MODES ("browser", "desktop" or both, comma-separated) and IVRA_BENCH_TIMER_SECONDS
// (0 skips the timer runs) narrow a run while working on one mode.
const TIMER_SECONDS = Number(process.env.IVRA_BENCH_TIMER_SECONDS ?? 60);
const MODES = (process.env.IVRA_BENCH_MODES ?? "browser,desktop").split(",");
const BROWSER_SIZES = [
  { mebibytes: 1, rounds: 40 },
  { mebibytes: 4, rounds: 20, timerSeconds: TIMER_SECONDS },
  { mebibytes: 10, rounds: 15, timerSeconds: TIMER_SECONDS },
];
// WebKit's page clock counts whole milliseconds: a desktop round times a few dispatches in a row.
const DESKTOP_SIZES = [
  { mebibytes: 1, rounds: 40, batch: 5 },
  { mebibytes: 10, rounds: 15, batch: 2, timerSeconds: TIMER_SECONDS },
];

function formatMeasurement(label: string, measurement: Measurement, baseline: number): string {
  const { dispatchMs, error, revisions } = measurement;
  const dispatch = median(dispatchMs);
  const failure = error ? ` (stopped: ${error})` : "";
  return (
    `${label}: dispatch median ${dispatch.toFixed(2)} ms over ${dispatchMs.length} rounds` +
    ` (revision ${revisions[0]} -> ${revisions[1]}), baseline median ${baseline.toFixed(2)} ms,` +
    ` ratio ${(dispatch / baseline).toFixed(2)}x${failure}`
  );
}

function formatTimerRun(label: string, run: MinuteRun | null): string | null {
  if (!run) {
    return null;
  }
  const drift = (run.creditedMs - run.wallMs) / 1000;
  const failure = run.error ? ` (stopped: ${run.error})` : "";
  return (
    `${label}: timer run ${(run.wallMs / 1000).toFixed(1)} s wall: ${run.checkpoints} checkpoints` +
    ` stored (at least ${TIMER_SECONDS - 2} wanted), ${(run.creditedMs / 1000).toFixed(3)} s` +
    ` credited, ${drift >= 0 ? "+" : ""}${drift.toFixed(3)} s from the wall time` +
    ` (within 1 s wanted)${failure}`
  );
}

function formatBrowserRun(label: string, run: BrowserRun): string {
  if (run.stored !== null) {
    const restore = run.restore
      ? `restoring it in the page gave ${run.restore.applied} with "${run.restore.error}"`
      : "";
    return `${label}: the browser refused the copy (${run.stored}); ${restore}; no dispatch figure`;
  }
  if (run.loadError !== null || !run.measurement) {
    return `${label}: the page loaded with an error: ${run.loadError}`;
  }
  return formatMeasurement(label, run.measurement, median(run.measurement.baselineMs));
}

function formatDesktopRun(label: string, run: DesktopRun, hostSave: number | undefined): string {
  if (run.loadError !== null) {
    return `${label}: the page loaded with an error: ${run.loadError}`;
  }
  if (!run.restore.applied || !run.measurement) {
    return `${label}: the workspace could not be restored: ${run.restore.error}`;
  }
  return formatMeasurement(label, run.measurement, hostSave ?? NaN);
}

async function benchBrowserMode(harness: string): Promise<void> {
  const browserWorkspaces = BROWSER_SIZES.map(({ mebibytes, rounds, timerSeconds }) => ({
    mebibytes,
    workspace: benchWorkspace(mebibytes),
    rounds,
    timerSeconds,
  }));
  console.log(
    "browser mode (Chromium): baseline = JSON.stringify + localStorage.setItem + one IndexedDB put",
  );
  const browserRuns = await benchBrowser(harness, browserWorkspaces);
  browserRuns.forEach((run, index) => {
    const { label } = browserWorkspaces[index].workspace;
    console.log(formatBrowserRun(label, run));
    const timer = formatTimerRun(label, run.timerRun);
    if (timer) {
      console.log(timer);
    } else if (browserWorkspaces[index].timerSeconds && run.stored !== null) {
      console.log(`${label}: no timer run: the browser cannot store a workspace this large`);
    }
  });
}

async function benchDesktopMode(harness: string): Promise<void> {
  const binary = desktopBinary();
  const storeBench = binary && storeBenchBinary(binary);
  if (!binary || !storeBench) {
    console.log(
      "desktop mode: skipped (needs the automation build of the program, WebKitWebDriver and store_bench)",
    );
    return;
  }
  const desktopWorkspaces = DESKTOP_SIZES.map(({ mebibytes, rounds, batch, timerSeconds }) => ({
    mebibytes,
    workspace: benchWorkspace(mebibytes),
    rounds,
    batch,
    timerSeconds,
  }));
  console.log("desktop mode (WebKitGTK host): baseline = the host's own save_document (median)");
  // The host's save is timed before and after the program runs, so that a busy spell of the
  // disk on one side does not decide the baseline alone.
  const savesBefore = hostSaveTimes(storeBench, desktopWorkspaces);
  const desktopRuns = await benchDesktop(binary, harness, desktopWorkspaces);
  const savesAfter = hostSaveTimes(storeBench, desktopWorkspaces);
  const hostSaves = new Map(
    [...savesBefore].map(([size, before]) => [
      size,
      median([before, savesAfter.get(size) ?? before]),
    ]),
  );
  desktopRuns.forEach((run, index) => {
    const { mebibytes, workspace } = desktopWorkspaces[index];
    console.log(formatDesktopRun(workspace.label, run, hostSaves.get(mebibytes)));
    const timer = formatTimerRun(workspace.label, run.timerRun);
    if (timer) {
      console.log(timer);
    }
  });
}

async function main(): Promise<void> {
  const harness = await buildHarness(path.resolve("build/bench/session-harness"));
  if (MODES.includes("browser")) {
    await benchBrowserMode(harness);
  }
  if (MODES.includes("desktop")) {
    await benchDesktopMode(harness);
  }
}

await main();
