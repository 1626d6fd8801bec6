import { defineConfig } from "vite";
import react from "@vitejs/plugin-react";
import { readFileSync } from "node:fs";
import { fileURLToPath } from "node:url";
import { installerDownload } from "./scripts/installerDownload.ts";
import { preloadPageChunk } from "./scripts/preloadPageChunk.ts";

const modelFolder = fileURLToPath(new URL("./model/", import.meta.url));
const { version } = JSON.parse(readFileSync("package.json", "utf8")) as { version: string };

// The bundle is served from the root of its origin, inside the desktop host (its own scheme)
// and in a browser; absolute asset addresses keep every deep path able to load the page and
// show the page's own 404.
export default defineConfig({
  base: "/",
  plugins: [
    react(),
    installerDownload(process.env.IVRA_DOWNLOADS, version),
    preloadPageChunk("ui/renderPage.tsx"),
  ],
  build: {
    outDir: "dist",
    emptyOutDir: true,
    sourcemap: false,
    assetsInlineLimit: 0,
    // The first page's chunk (React, the model, the shell and the overview with its layout drag)
    // is about 500 kB by design; the other views are split off and loaded on demand.
    chunkSizeWarningLimit: 560,
    rolldownOptions: {
      // The model's modules only define things: one the page does not use (the document
      // schemas, kept for the tests and the other views) is left out of its chunk, instead of
      // being built as the page starts.
      treeshake: { moduleSideEffects: (id: string) => !id.startsWith(modelFolder) },
    },
  },
});
