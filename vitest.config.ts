import { defineConfig } from "vitest/config";

export default defineConfig({
  test: {
    include: ["model/**/*.test.ts", "session/**/*.test.{ts,tsx}", "ui/**/*.test.{ts,tsx}"],
    environment: "node",
    // Property tests run thousands of cases; on a two-core machine running every file at once
    // they need more than the default five seconds.
    testTimeout: 30_000,
  },
});
