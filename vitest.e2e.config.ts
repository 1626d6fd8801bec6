import { defineConfig } from "vitest/config";

// End-to-end suites start real programs (Chromium, the desktop host under Xvfb), so they run
// one file at a time with generous time limits.
export default defineConfig({
  test: {
    include: ["e2e/**/*.test.ts"],
    environment: "node",
    testTimeout: 120_000,
    hookTimeout: 180_000,
    fileParallelism: false,
  },
});
