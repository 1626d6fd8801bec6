// Time of the curriculum view's update after a subtopic is ticked, from the new document
// reaching the view to the next painted frame, with 100 subjects × 30 topics × 5 subtopics;
// next to it, in the same run, React rendering a bare list of the same visible items' titles.
import { readdir, readFile } from "node:fs/promises";
import { createServer } from "node:http";
import type { AddressInfo } from "node:net";
import { tmpdir } from "node:os";
import path from "node:path";
import { chromium, type Browser } from "playwright-core";
import type { Workspace } from "../../model";
import { syntheticCurriculum } from "../../model/bench/syntheticCurriculum";
import { buildHarness } from "../../session/bench/harnessBundle";
import { NAME_HELPER } from "../../session/bench/nameHelper";
import { median } from "../../session/bench/workspaces";
import type { VisibleCounts } from "./BareTitleList";

const SHAPE = { subjects: 100, topicsPerSubject: 30, subtopicsPerTopic: 5 };
const WARM_UP = 5;
const ROUNDS = 60;
const VIEWPORT = { width: 1280, height: 860 };

function percentile(values: number[], share: number): number {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.ceil(share * sorted.length) - 1)];
}

async function serveHarness(script: string, styles: string) {
  const page =
    '<!doctype html><html lang="pt-BR"><meta charset="utf-8"><style>' +
    styles +
    '</style><body><script src="harness.js"></script></body></html>';
  const server = createServer((request, response) => {
    if (request.url === "/") response.writeHead(200, { "content-type": "text/html" }).end(page);
    else if (request.url === "/harness.js")
      response.writeHead(200, { "content-type": "text/javascript" }).end(script);
    else response.writeHead(404).end();
  });
  await new Promise<void>((resolve) => server.listen(0, "127.0.0.1", resolve));
  return { server, origin: `http://127.0.0.1:${(server.address() as AddressInfo).port}` };
}

/** Mounts one side in a fresh page and times each tick's update. */
async function measure(
  browser: Browser,
  origin: string,
  workspace: Workspace,
  counts: VisibleCounts | null,
): Promise<{ times: number[]; counts: VisibleCounts }> {
  const page = await browser.newPage({ viewport: VIEWPORT });
  try {
    await page.addInitScript(NAME_HELPER);
    await page.goto(origin);
    // Sent as text: the page parses it once, then derives every next document with the model.
    await page.evaluate(([text, shown]) => window.__CURRICULUM_BENCH__!.mount(text, shown), [
      JSON.stringify(workspace),
      counts,
    ] as const);
    const rendered = await page.evaluate(() => window.__CURRICULUM_BENCH__!.renderedCounts());
    const times: number[] = [];
    for (let round = 0; round < WARM_UP + ROUNDS; round += 1) {
      times.push(await page.evaluate((n) => window.__CURRICULUM_BENCH__!.tick(n), round));
    }
    return { times: times.slice(WARM_UP), counts: rendered };
  } finally {
    await page.close();
  }
}

function line(label: string, times: number[]): string {
  return `${label}: median ${median(times).toFixed(2)} ms, p95 ${percentile(times, 0.95).toFixed(2)} ms over ${times.length} ticks`;
}

async function main() {
  const outDir = path.join(tmpdir(), `ivra-curriculum-bench-${process.pid}`);
  const script = await buildHarness(outDir, path.resolve("ui/bench/curriculumHarness.tsx"));
  const cssFiles = (await readdir(outDir)).filter((name) => name.endsWith(".css"));
  const styles = (
    await Promise.all(cssFiles.map((name) => readFile(path.join(outDir, name), "utf8")))
  ).join("\n");
  const { server, origin } = await serveHarness(script, styles);
  const browser = await chromium.launch({
    executablePath: "/usr/bin/chromium",
    args: ["--no-sandbox", "--disable-gpu", "--no-first-run", "--disable-background-networking"],
  });
  try {
    const workspace = syntheticCurriculum(SHAPE);
    const view = await measure(browser, origin, workspace, null);
    const baseline = await measure(browser, origin, workspace, view.counts);
    const ratio = median(view.times) / median(baseline.times);
    const p95Ratio = percentile(view.times, 0.95) / percentile(baseline.times, 0.95);
    console.log(
      `curriculum: ${SHAPE.subjects} subjects x ${SHAPE.topicsPerSubject} topics x ` +
        `${SHAPE.subtopicsPerTopic} subtopics (${workspace.nodes.length} contents); ` +
        `the view rendered ${view.counts.subjects} subjects and ${view.counts.rows} tree rows`,
    );
    console.log(line("  view update after a tick", view.times));
    console.log(line("  baseline bare title list", baseline.times));
    console.log(
      `  ratio median ${ratio.toFixed(2)}x, p95 ${p95Ratio.toFixed(2)}x (target: within 3x)`,
    );
  } finally {
    await browser.close();
    server.close();
  }
}

await main();
