import { readFile } from "node:fs/promises";
import path from "node:path";
import react from "@vitejs/plugin-react";
import { build } from "vite";

/**
 * Builds a harness (by default the dispatch benchmark's) as one self-contained production script
 * and gives its text; a harness's CSS, if it imports any, is written beside it as style.css.
 */
export async function buildHarness(
  outDir: string,
  entry = path.join(path.dirname(new URL(import.meta.url).pathname), "harness.tsx"),
): Promise<string> {
  await build({
    configFile: false,
    logLevel: "warn",
    plugins: [react()],
    define: { "process.env.NODE_ENV": JSON.stringify("production") },
    build: {
      outDir,
      emptyOutDir: true,
      minify: true,
      lib: {
        entry,
        formats: ["iife"],
        name: "IvraBenchHarness",
        fileName: () => "harness.js",
        cssFileName: "style",
      },
    },
  });
  return readFile(path.join(outDir, "harness.js"), "utf8");
}
