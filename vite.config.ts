import { defineConfig } from "vite";
import react from "@vitejs/plugin-react";

// The same bundle runs inside the desktop host (served from its own scheme) and in a browser,
// so every asset address stays relative to index.html.
export default defineConfig({
  base: "./",
  plugins: [react()],
  build: {
    outDir: "dist",
    emptyOutDir: true,
    sourcemap: false,
    assetsInlineLimit: 0,
  },
});
