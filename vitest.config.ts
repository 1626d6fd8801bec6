import { defineConfig } from "vitest/config";

export default defineConfig({
  test: {
    include: ["model/**/*.test.ts", "session/**/*.test.{ts,tsx}", "ui/**/*.test.{ts,tsx}"],
    environment: "node",
  },
});
