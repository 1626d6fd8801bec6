import { describe, expect, it } from "vitest";
import { todayLabel } from "./todayLabel";

describe("todayLabel", () => {
  it.each([
    ["2025-03-03T15:00:00.000Z", "3 de março de 2025"],
    ["2025-03-04T02:59:59.999Z", "3 de março de 2025"],
    ["2025-03-04T03:00:00.000Z", "4 de março de 2025"],
    ["2026-01-01T01:00:00.000Z", "31 de dezembro de 2025"],
  ])("writes %s as São Paulo's day %j", (moment, label) => {
    expect(todayLabel(new Date(moment))).toBe(label);
  });
});
