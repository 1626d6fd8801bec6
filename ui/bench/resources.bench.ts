/**
 * Resources view in Chromium: keystroke to painted frame in a 200 KB note with 2,000 materials
 * listed, against a bare controlled text area that writes the same drafts map; and the preview
 * of a 200 KB GFM note against remark-parse + remark-gfm parsing the same text alone.
 */
import { mkdtempSync, rmSync } from "node:fs";
import { createServer } from "node:http";
import type { AddressInfo } from "node:net";
import { tmpdir } from "node:os";
import path from "node:path";
import react from "@vitejs/plugin-react";
import { chromium } from "playwright-core";
import { build } from "vite";
import { createEmptyWorkspace, type Resource, type Workspace } from "../../model";

const NOTE_BYTES = 200 * 1024;
const MATERIALS = 2000;
const KEYSTROKES = Number(process.env.IVRA_BENCH_KEYSTROKES ?? 200);
const PREVIEWS = Number(process.env.IVRA_BENCH_PREVIEWS ?? 15);

const NOTE_BLOCK = [
  "## Seção de estudo",
  "",
  "Texto com **negrito**, _itálico_, `código`, ~~riscado~~ e [um link](https://exemplo.org/a).",
  "",
  "- [x] tarefa feita",
  "- [ ] tarefa aberta",
  "  - item aninhado",
  "",
  "> Uma citação para lembrar.",
  "",
  "| Coluna | Valor |",
  "|---|---:|",
  "| a | 1 |",
  "",
  "```ts",
  "const x = 1;",
  "```",
  "",
].join("\n");

function gfmNote(bytes: number): string {
  return NOTE_BLOCK.repeat(Math.ceil(bytes / NOTE_BLOCK.length)).slice(0, bytes);
}

function workspace(note: string): Workspace {
  const resources: Resource[] = [];
  for (let i = 0; i < MATERIALS - 1; i += 1) {
    const day = String(1 + (i % 28)).padStart(2, "0");
    resources.push({
      id: `m${i}`,
      type: i % 3 === 0 ? "link" : "note",
      title: `Material ${i}`,
      content: `Resumo curto do material ${i} com **marcas**.`,
      url: i % 3 === 0 ? `https://exemplo.org/${i}` : "",
      subjectId: null,
      createdAt: `2024-04-${day}T12:00:00.000Z`,
      updatedAt: `2024-04-${day}T12:00:00.000Z`,
    });
  }
  resources.push({
    id: "big",
    type: "note",
    title: "Nota de 200 KB",
    content: note,
    url: "",
    subjectId: null,
    createdAt: "2024-05-01T12:00:00.000Z",
    updatedAt: "2024-05-01T12:00:00.000Z",
  });
  return { ...createEmptyWorkspace(), resources };
}

async function harnessScript(): Promise<string> {
  const outDir = mkdtempSync(path.join(tmpdir(), "ivra-resources-bench-"));
  try {
    const output = await build({
      configFile: false,
      logLevel: "warn",
      plugins: [react()],
      define: { "process.env.NODE_ENV": JSON.stringify("production") },
      build: {
        outDir,
        write: false,
        minify: true,
        lib: {
          entry: path.join(import.meta.dirname, "resourcesHarness.tsx"),
          formats: ["iife"],
          name: "IvraResourcesBench",
          fileName: () => "harness.js",
        },
      },
    });
    const [result] = Array.isArray(output) ? output : [output];
    if (!("output" in result)) throw new Error("unexpected build result");
    return result.output[0].type === "chunk" ? result.output[0].code : "";
  } finally {
    rmSync(outDir, { recursive: true, force: true });
  }
}

function quantile(values: number[], q: number): number {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))];
}

function describe(label: string, view: number[], baseline: number[], target: number): void {
  const ratio = quantile(view, 0.5) / quantile(baseline, 0.5);
  console.log(
    `${label}: median ${quantile(view, 0.5).toFixed(2)} ms, p95 ${quantile(view, 0.95).toFixed(2)} ms;` +
      ` baseline median ${quantile(baseline, 0.5).toFixed(2)} ms, p95 ${quantile(baseline, 0.95).toFixed(2)} ms;` +
      ` ratio ${ratio.toFixed(2)}x (target ${target}x) over ${view.length} rounds`,
  );
}

async function main(): Promise<void> {
  const script = await harnessScript();
  const server = createServer((request, response) => {
    if (request.url === "/harness.js") {
      response.writeHead(200, { "content-type": "text/javascript; charset=utf-8" }).end(script);
      return;
    }
    response
      .writeHead(200, { "content-type": "text/html; charset=utf-8" })
      .end('<!doctype html><meta charset="utf-8"><body><script src="/harness.js"></script>');
  });
  await new Promise<void>((done) => server.listen(0, "127.0.0.1", done));
  const origin = `http://127.0.0.1:${(server.address() as AddressInfo).port}`;
  const browser = await chromium.launch({
    executablePath: "/usr/bin/chromium",
    args: ["--headless", "--no-sandbox", "--disable-gpu", "--no-first-run"],
  });
  try {
    const page = await browser.newPage({ viewport: { width: 1280, height: 900 } });
    await page.goto(origin);
    const note = gfmNote(NOTE_BYTES);
    type Pair = { view: number[]; baseline: number[] };
    const typing = await page.evaluate(
      ([doc, rounds]) =>
        (
          window as unknown as { bench: { keystrokes: (w: unknown, r: number) => Promise<Pair> } }
        ).bench.keystrokes(doc, rounds),
      [workspace(note), KEYSTROKES] as const,
    );
    describe(
      `keystroke to frame, ${NOTE_BYTES / 1024} KB note, ${MATERIALS} materials`,
      typing.view,
      typing.baseline,
      2,
    );
    const preview = await page.evaluate(
      ([text, rounds]) =>
        (
          window as unknown as { bench: { preview: (t: string, r: number) => Promise<Pair> } }
        ).bench.preview(text, rounds),
      [note, PREVIEWS] as const,
    );
    describe(
      `preview of a ${NOTE_BYTES / 1024} KB GFM note vs parse alone`,
      preview.view,
      preview.baseline,
      3,
    );
  } finally {
    await browser.close();
    server.close();
  }
}

await main();
