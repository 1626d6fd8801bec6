// Time from one input to the next painted frame in the tasks view, in Chromium: a character
// typed in the search with 200 and with 5,000 tasks, and one arrow-key step of a keyboard drag
// in a board column of 1,000 cards. Beside each, in the same run, React rendering a bare list of
// the titles the view shows after that input.
import { mkdtemp, readFile, rm } from "node:fs/promises";
import { createServer, type Server } from "node:http";
import type { AddressInfo } from "node:net";
import { tmpdir } from "node:os";
import path from "node:path";
import { chromium, type Page } from "playwright-core";
import { createEmptyWorkspace, type Task, type Workspace } from "../../model";
import { syntheticWorkspace } from "../../model/bench/syntheticWorkspace";
import { buildHarness } from "../../session/bench/harnessBundle";
import { NAME_HELPER } from "../../session/bench/nameHelper";

const ROUNDS = Number(process.env.IVRA_BENCH_ROUNDS ?? 40);
const WARMUP = 5;
const VIEWPORT = { width: 1280, height: 900 };

function serve(script: string, style: string): Promise<Server> {
  const pages: Record<string, [string, string]> = {
    "/": [
      "text/html",
      '<!doctype html><html lang="pt-BR" data-theme="light"><meta charset="utf-8">' +
        '<link rel="stylesheet" href="style.css"><body><script src="harness.js"></script>',
    ],
    "/harness.js": ["text/javascript", script],
    "/style.css": ["text/css", style],
  };
  const server = createServer((request, response) => {
    const page = pages[request.url ?? ""];
    if (!page) return void response.writeHead(404).end();
    response.writeHead(200, { "content-type": `${page[0]}; charset=utf-8` }).end(page[1]);
  });
  return new Promise((resolve) => server.listen(0, "127.0.0.1", () => resolve(server)));
}

function percentile(values: number[], fraction: number): number {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.floor(fraction * sorted.length))];
}

interface Figures {
  median: number;
  p95: number;
}

const figures = (times: number[]): Figures => ({
  median: percentile(times, 0.5),
  p95: percentile(times, 0.95),
});

/** Types one character into the field (and clears it, untimed) `rounds` times. */
async function timeTyping(page: Page, selector: string, rounds: number): Promise<number[]> {
  return page.evaluate(
    async ({ selector, rounds, warmup }) => {
      const input = document.querySelector<HTMLInputElement>(selector)!;
      const setValue = Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, "value")!.set!;
      const type = (text: string) => {
        setValue.call(input, text);
        input.dispatchEvent(new Event("input", { bubbles: true }));
      };
      const times: number[] = [];
      input.focus();
      for (let round = 0; round < rounds + warmup; round += 1) {
        const start = performance.now();
        type("e");
        const elapsed = await window.__TASKS_BENCH__.nextPaint(start);
        type("");
        await window.__TASKS_BENCH__.nextPaint(performance.now());
        if (round >= warmup) times.push(elapsed);
      }
      return times;
    },
    { selector, rounds, warmup: WARMUP },
  );
}

/** Presses Down then Up, alternately, on `target` (the page for a drag in progress). */
async function timeArrows(page: Page, onDocument: boolean, rounds: number): Promise<number[]> {
  return page.evaluate(
    async ({ onDocument, rounds, warmup }) => {
      const target = onDocument ? document : document.querySelector("input")!;
      const times: number[] = [];
      for (let round = 0; round < rounds + warmup; round += 1) {
        const key = round % 2 === 0 ? "ArrowDown" : "ArrowUp";
        const start = performance.now();
        target.dispatchEvent(new KeyboardEvent("keydown", { key, code: key, bubbles: true }));
        const elapsed = await window.__TASKS_BENCH__.nextPaint(start);
        // Each key comes just after a painted frame, as each typed character does. After a
        // bare pause the keys fell at one fixed point of the frame, and a pause ending just
        // before a frame made the baseline's figure a few milliseconds, or a whole frame more,
        // from one run to the next, whatever either side did.
        await new Promise((resolve) => setTimeout(resolve, 30));
        await window.__TASKS_BENCH__.nextPaint(performance.now());
        if (round >= warmup) times.push(elapsed);
      }
      return times;
    },
    { onDocument, rounds, warmup: WARMUP },
  );
}

function workspaceOf(source: Workspace, tasks: Task[]): Workspace {
  return { ...createEmptyWorkspace(), subjects: source.subjects, tasks };
}

async function searchCase(page: Page, workspace: Workspace) {
  await page.evaluate((document) => window.__TASKS_BENCH__.mountView(document), workspace);
  const before = await page.locator(".task-row .task-title").allTextContents();
  const view = await timeTyping(page, 'input[aria-label="Buscar tarefas"]', ROUNDS);
  await page.locator('input[aria-label="Buscar tarefas"]').fill("e");
  const after = await page.locator(".task-row .task-title").allTextContents();
  await page.evaluate(([b, a]) => window.__TASKS_BENCH__.mountBaseline(b, a), [before, after]);
  const baseline = await timeTyping(page, "input", ROUNDS);
  return { view: figures(view), baseline: figures(baseline), rows: after.length };
}

async function boardCase(page: Page, workspace: Workspace) {
  await page.evaluate((document) => window.__TASKS_BENCH__.mountView(document), workspace);
  await page.getByRole("button", { name: "Quadro" }).click();
  const column = page.getByRole("region", { name: "Coluna A fazer" });
  const cards = await column.locator(".board-card .task-title").allTextContents();
  await column.locator(".board-handle").nth(2).focus();
  await page.keyboard.press("Space");
  await page.locator(".board.dragging").waitFor();
  await page.waitForTimeout(100);
  const view = await timeArrows(page, true, ROUNDS);
  await page.keyboard.press("Escape");
  await page.evaluate(([b]) => window.__TASKS_BENCH__.mountBaseline(b, b), [cards]);
  await page.locator("input").focus();
  const baseline = await timeArrows(page, false, ROUNDS);
  return { view: figures(view), baseline: figures(baseline), rows: cards.length };
}

const ms = (value: number) => `${value.toFixed(2)} ms`;

function report(label: string, result: { view: Figures; baseline: Figures; rows: number }) {
  const { view, baseline, rows } = result;
  console.log(
    `${label}: median ${ms(view.median)}, p95 ${ms(view.p95)}; baseline (bare list of the ` +
      `${rows} rendered titles) median ${ms(baseline.median)}, p95 ${ms(baseline.p95)}; ` +
      `ratio ${(view.median / baseline.median).toFixed(2)}x median, ` +
      `${(view.p95 / baseline.p95).toFixed(2)}x p95`,
  );
}

async function main() {
  const outDir = await mkdtemp(path.join(tmpdir(), "ivra-tasks-bench-"));
  const script = await buildHarness(outDir, path.join(import.meta.dirname, "tasksHarness.tsx"));
  const style = await readFile(path.join(outDir, "style.css"), "utf8");
  const server = await serve(script, style);
  const browser = await chromium.launch({
    executablePath: "/usr/bin/chromium",
    headless: true,
    args: ["--no-sandbox", "--disable-gpu", "--no-first-run", "--disable-background-networking"],
  });
  try {
    const source = syntheticWorkspace(8 * 1024 * 1024);
    if (source.tasks.length < 5000) throw new Error("the synthetic workspace has too few tasks");
    const column = source.tasks.slice(0, 1000).map((task, index): Task => ({
      ...task,
      status: "todo",
      completedAt: null,
      boardOrder: index,
    }));
    const page = await browser.newPage({ viewport: VIEWPORT });
    await page.addInitScript(NAME_HELPER);
    await page.goto(`http://127.0.0.1:${(server.address() as AddressInfo).port}/`);

    const small = await searchCase(page, workspaceOf(source, source.tasks.slice(0, 200)));
    report("Search keystroke, 200 tasks", small);
    const large = await searchCase(page, workspaceOf(source, source.tasks.slice(0, 5000)));
    report("Search keystroke, 5,000 tasks", large);
    console.log(
      `5,000 against 200 tasks: ${(large.view.median / small.view.median).toFixed(2)}x median, ` +
        `${(large.view.p95 / small.view.p95).toFixed(2)}x p95 (target within 2x)`,
    );
    report(
      "Board arrow key, column of 1,000 cards",
      await boardCase(page, workspaceOf(source, column)),
    );
    console.log("Targets: each within 3x of its baseline.");
  } finally {
    await browser.close();
    server.close();
    await rm(outDir, { recursive: true, force: true });
  }
}

await main();
