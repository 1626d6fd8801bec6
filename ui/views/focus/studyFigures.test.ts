import { describe, expect, it } from "vitest";
import { focusOfDay, intervalProgress } from "./studyFigures";

describe("study figures", () => {
  it("sums one day over all sessions, counting a missing day as 0", () => {
    const sessions = [
      { dayBuckets: { "2024-03-09": 500, "2024-03-10": 700 } },
      { dayBuckets: { "2024-03-10": 300.5 } },
      { dayBuckets: {} },
    ];
    expect(focusOfDay(sessions, "2024-03-10")).toBe(1000.5);
    expect(focusOfDay(sessions, "2024-03-11")).toBe(0);
  });

  it.each([
    [0, 1_500_000, 0],
    [750_000, 1_500_000, 50],
    [2_000_000, 1_500_000, 100],
    [0.5, 0, 50],
  ])("progress of %d ms out of %d ms is %d %%", (elapsed, duration, percent) => {
    expect(intervalProgress(elapsed, duration)).toBe(percent);
  });
});
