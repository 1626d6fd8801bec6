import { describe, expect, it } from "vitest";
import { intervalProgress } from "./studyFigures";

describe("interval progress", () => {
  it.each([
    [0, 1_500_000, 0],
    [750_000, 1_500_000, 50],
    [2_000_000, 1_500_000, 100],
    [0.5, 0, 50],
  ])("progress of %d ms out of %d ms is %d %%", (elapsed, duration, percent) => {
    expect(intervalProgress(elapsed, duration)).toBe(percent);
  });
});
