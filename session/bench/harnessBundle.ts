import { readFile } from "node:fs/promises";
import path from "node:path";
import react from "@vitejs/plugin-react";
import { build } from "vite";

/**
 * Builds a harness (the dispatch benchmark's unless `entry` names another) as one self-contained
 * production script and gives its text.
 */
export async function buildHarness(outDir: string, entry?: string): Promise<string> {
  const here = path.dirname(new URL(import.meta.url).pathname);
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
        entry: entry ?? path.join(here, "harness.tsx"),
        formats: ["iife"],
        name: "IvraBenchHarness",
        fileName: () => "harness.js",
      },
    },
  });
  return readFile(path.join(outDir, "harness.js"), "utf8");
}
