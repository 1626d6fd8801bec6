// Times parseWorkspace and one timer checkpoint against JSON.parse of the same text, on synthetic
// workspaces of about 1 and 10 MiB. Run with: npx tsx model/bench/model.bench.ts
import { applyAction } from "../actions/applyAction";
import { parseWorkspace } from "../document/parseWorkspace";
import type { Workspace } from "../document/types";
import { instantTime, toInstant } from "../document/valueForms";
import { syntheticWorkspace } from "./syntheticWorkspace";

const SIZES_MIB = [1, 10];

function median(times: number[]): number {
  const sorted = [...times].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

/**
 * The median milliseconds of one run of each task. The tasks take turns in blocks of runs, so
 * that all meet the same machine load while each pays for the collections of its own garbage.
 */
function blockMedians(tasks: (() => unknown)[], blocks: number, runsPerBlock: number) {
  const times = tasks.map(() => [] as number[]);
  for (let block = -1; block < blocks; block += 1) {
    tasks.forEach((task, index) => {
      for (let run = 0; run < runsPerBlock; run += 1) {
        const start = performance.now();
        task();
        if (block >= 0) times[index].push(performance.now() - start);
      }
    });
  }
  return times.map(median);
}

function checkpointAfter(workspace: Workspace) {
  const { timer } = workspace;
  const session = workspace.sessions.find((candidate) => candidate.id === timer.phaseId)!;
  return {
    type: "timer.checkpoint" as const,
    deltaMs: 1000.125,
    at: toInstant(instantTime(session.endedAt) + 1000),
    phaseId: timer.phaseId!,
    ownerId: timer.ownerId!,
  };
}

function benchmark(mebibytes: number): void {
  const text = JSON.stringify(syntheticWorkspace(mebibytes * 1024 * 1024));
  const parsed = JSON.parse(text) as unknown;
  const workspace = parseWorkspace(parsed);
  if (workspace === null) throw new Error("synthetic workspace is invalid");
  const [jsonParse, validate] = blockMedians(
    [() => JSON.parse(text), () => parseWorkspace(parsed)],
    mebibytes >= 10 ? 4 : 6,
    mebibytes >= 10 ? 4 : 10,
  );

  const action = checkpointAfter(workspace);
  const now = "2025-03-14T14:00:00.000Z";
  const checkpointed = applyAction(workspace, action, now);
  if (checkpointed === workspace || checkpointed.timer.elapsedMs <= workspace.timer.elapsedMs) {
    throw new Error("the checkpoint changed nothing");
  }
  const [checkpoint] = blockMedians([() => applyAction(workspace, action, now)], 5, 100);

  const size = (Buffer.byteLength(text) / 1024 / 1024).toFixed(2);
  console.log(`workspace ${size} MiB (${workspace.sessions.length} sessions)`);
  console.log(`  JSON.parse               ${jsonParse.toFixed(2)} ms`);
  console.log(
    `  parseWorkspace           ${validate.toFixed(2)} ms  = ${(validate / jsonParse).toFixed(2)}× JSON.parse (target ≤ 3×)`,
  );
  console.log(
    `  timer.checkpoint action  ${checkpoint.toFixed(4)} ms  = ${((checkpoint / jsonParse) * 100).toFixed(3)}% of JSON.parse (target < 2%)`,
  );
}

for (const mebibytes of SIZES_MIB) benchmark(mebibytes);
