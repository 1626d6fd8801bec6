import { spawnSync } from "node:child_process";
import { existsSync, mkdirSync, readFileSync } from "node:fs";
import path from "node:path";
import { createIdleTimer, parseWorkspace } from "../../model";

export interface BenchWorkspace {
  label: string;
  text: string;
}

/**
 * The synthetic workspace of about `mebibytes` MiB, with its timer idle so that
 * the benchmark can start its own focus phase.
 */
export function benchWorkspace(mebibytes: number): BenchWorkspace {
  const folder = process.env.IVRA_BENCH_DATA ?? path.resolve("build/bench/data");
  mkdirSync(folder, { recursive: true });
  const file = path.join(folder, `workspace-${mebibytes}mib.json`);
  if (!existsSync(file)) {
    const run = spawnSync(
      "npx",
      ["tsx", "scripts/generate-workspace.ts", String(mebibytes), file],
      { stdio: "inherit" },
    );
    if (run.status !== 0) {
      throw new Error(`could not generate ${file}`);
    }
  }
  const workspace = parseWorkspace(JSON.parse(readFileSync(file, "utf8")));
  if (!workspace) {
    throw new Error(`${file} is not a valid workspace`);
  }
  const text = JSON.stringify({ ...workspace, timer: createIdleTimer() });
  return { label: `${(text.length / 2 ** 20).toFixed(1)} MiB`, text };
}

export function median(values: number[]): number {
  if (values.length === 0) {
    return NaN;
  }
  const sorted = [...values].sort((a, b) => a - b);
  const middle = Math.floor(sorted.length / 2);
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
}
