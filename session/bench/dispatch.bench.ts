// Median time of one "timer.checkpoint" dispatch, from the call to the stored
// result, next to a baseline write of the same document measured in the same run.
import path from "node:path";
import { benchBrowser, type BrowserRun } from "./browserBench";
import { buildHarness } from "./harnessBundle";
import { benchWorkspace, median } from "./workspaces";

// 4 MiB is about the largest copy Chromium's local storage takes (5 Mi UTF-16 units per origin).
const SIZES = [
  { mebibytes: 1, rounds: 40 },
  { mebibytes: 4, rounds: 20 },
  { mebibytes: 10, rounds: 15 },
];

function formatRun(label: string, run: BrowserRun): string {
  if (run.stored !== null) {
    const restore = run.restore
      ? `restoring it in the page gave ${run.restore.applied} with "${run.restore.error}"`
      : "";
    return `${label}: the browser refused the copy (${run.stored}); ${restore}; no dispatch figure`;
  }
  if (run.loadError !== null || !run.measurement) {
    return `${label}: the page loaded with an error: ${run.loadError}`;
  }
  const { dispatchMs, baselineMs, error, revisions } = run.measurement;
  const dispatch = median(dispatchMs);
  const baseline = median(baselineMs);
  const failure = error ? ` (stopped: ${error})` : "";
  return (
    `${label}: dispatch median ${dispatch.toFixed(2)} ms over ${dispatchMs.length}` +
    ` (revision ${revisions[0]} -> ${revisions[1]}), baseline median ${baseline.toFixed(2)} ms,` +
    ` ratio ${(dispatch / baseline).toFixed(2)}x${failure}`
  );
}

async function main(): Promise<void> {
  const harness = await buildHarness(path.resolve("build/bench/session-harness"));
  const workspaces = SIZES.map(({ mebibytes, rounds }) => ({
    workspace: benchWorkspace(mebibytes),
    rounds,
  }));

  console.log(
    "browser mode (Chromium): baseline = JSON.stringify + localStorage.setItem + one IndexedDB put",
  );
  const runs = await benchBrowser(harness, workspaces);
  runs.forEach((run, index) => console.log(formatRun(workspaces[index].workspace.label, run)));
}

await main();
