// Opening the dashboard on the 10 MiB synthetic workspace, to its painted frame in Chromium, next
// to React rendering a bare list of the titles the dashboard shows, in the same page and run.
import { readFile } from "node:fs/promises";
import { createServer, type Server } from "node:http";
import type { AddressInfo } from "node:net";
import path from "node:path";
import react from "@vitejs/plugin-react";
import { chromium } from "playwright-core";
import { build } from "vite";
import { NAME_HELPER } from "../../session/bench/nameHelper";
import { benchWorkspace, median } from "../../session/bench/workspaces";

const ROUNDS = 30;
const WARM_UP = 3;
const OUT_DIR = path.resolve("build/bench/dashboard-harness");

async function buildHarness(): Promise<{ script: string; style: string }> {
  await build({
    configFile: false,
    logLevel: "warn",
    plugins: [react()],
    define: { "process.env.NODE_ENV": JSON.stringify("production") },
    build: {
      outDir: OUT_DIR,
      emptyOutDir: true,
      minify: true,
      cssCodeSplit: false,
      lib: {
        entry: path.resolve("ui/bench/dashboardHarness.tsx"),
        formats: ["iife"],
        name: "IvraDashboardBench",
        fileName: () => "harness.js",
        cssFileName: "harness",
      },
    },
  });
  const read = (name: string) => readFile(path.join(OUT_DIR, name), "utf8");
  return { script: await read("harness.js"), style: await read("harness.css") };
}

function serve(script: string, style: string): Promise<Server> {
  const pages: Record<string, [string, string]> = {
    "/": [
      "text/html",
      '<!doctype html><html lang="pt-BR" data-theme="light"><meta charset="utf-8">' +
        '<link rel="stylesheet" href="harness.css"><body><script src="harness.js"></script>',
    ],
    "/harness.js": ["text/javascript", script],
    "/harness.css": ["text/css", style],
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

function percentile(values: number[], fraction: number): number {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.ceil(fraction * sorted.length) - 1)];
}

async function main(): Promise<void> {
  const workspace = benchWorkspace(10);
  const { script, style } = await buildHarness();
  const server = await serve(script, style);
  const origin = `http://127.0.0.1:${(server.address() as AddressInfo).port}`;
  const browser = await chromium.launch({
    executablePath: "/usr/bin/chromium",
    args: ["--no-sandbox", "--disable-gpu", "--disable-background-networking", "--no-first-run"],
  });
  try {
    const page = await browser.newPage({ viewport: { width: 1280, height: 900 } });
    await page.addInitScript(NAME_HELPER);
    await page.goto(`${origin}/`);
    const loadError = await page.evaluate(
      (text) => window.__IVRA_DASHBOARD_BENCH__!.load(text),
      workspace.text,
    );
    if (loadError !== null) throw new Error(loadError);

    const dashboard: number[] = [];
    const bare: number[] = [];
    for (let round = 0; round < WARM_UP + ROUNDS; round += 1) {
      // Alternated, so that a busy spell of the machine weighs on both sides alike.
      const opened = await page.evaluate(() => window.__IVRA_DASHBOARD_BENCH__!.openDashboard());
      const listed = await page.evaluate(() => window.__IVRA_DASHBOARD_BENCH__!.bareList());
      if (round >= WARM_UP) {
        dashboard.push(opened);
        bare.push(listed);
      }
    }
    const titles = await page.evaluate(() => window.__IVRA_DASHBOARD_BENCH__!.visibleTitles());
    const figures = (values: number[]) =>
      `median ${median(values).toFixed(1)} ms, p95 ${percentile(values, 0.95).toFixed(1)} ms`;
    console.log(
      `dashboard open, ${workspace.label} workspace, ${ROUNDS} rounds, to the painted frame`,
    );
    console.log(`  dashboard:            ${figures(dashboard)}`);
    console.log(`  baseline (${titles} titles): ${figures(bare)}`);
    console.log(
      `  ratio: median ${(median(dashboard) / median(bare)).toFixed(2)}x, p95 ${(
        percentile(dashboard, 0.95) / percentile(bare, 0.95)
      ).toFixed(2)}x (target within 3x)`,
    );
  } finally {
    await browser.close();
    server.close();
  }
}

await main();
