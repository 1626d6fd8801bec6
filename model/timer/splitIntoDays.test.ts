import { describe, expect, it } from "vitest";
import { splitIntoDays } from "./splitIntoDays";

const at = (text: string) => Date.parse(text);
const HOUR = 3_600_000;

describe("splitIntoDays", () => {
  it("splits at midnight in São Paulo", () => {
    expect(splitIntoDays(at("2024-03-10T02:59:59.500Z"), at("2024-03-10T03:00:00.700Z"))).toEqual({
      "2024-03-09": 500,
      "2024-03-10": 700,
    });
  });

  it("keeps fractions of a millisecond", () => {
    const start = at("2024-03-10T12:00:00Z") + 0.25;
    expect(splitIntoDays(start, start + 1000.5)).toEqual({ "2024-03-10": 1000.5 });
  });

  it.each([
    // Summer time began at midnight: 4 November 2018 had 23 hours.
    ["a 23-hour day", "2018-11-04T03:00:00Z", "2018-11-05T02:00:00Z", 23 * HOUR],
    // Summer time ended at midnight: 16 February 2019 had 25 hours.
    ["a 25-hour day", "2019-02-16T02:00:00Z", "2019-02-17T03:00:00Z", 25 * HOUR],
  ])("gives %s its real length", (_name, dayStart, nextDayStart, length) => {
    const buckets = splitIntoDays(at(dayStart) - HOUR, at(nextDayStart) + HOUR);
    expect(Object.values(buckets)).toEqual([HOUR, length, HOUR]);
  });

  it("splits a long interval across many days, summer time changes included", () => {
    const start = at("2018-10-30T12:00:00Z");
    const end = at("2019-02-20T12:00:00Z");
    const buckets = splitIntoDays(start, end);
    const days = Object.keys(buckets);
    expect(days[0]).toBe("2018-10-30");
    expect(days.at(-1)).toBe("2019-02-20");
    expect(days).toEqual([...days].sort());
    expect(Object.values(buckets).reduce((sum, value) => sum + value, 0)).toBe(end - start);
    expect(buckets["2018-11-04"]).toBe(23 * HOUR);
    expect(buckets["2019-02-16"]).toBe(25 * HOUR);
    expect(buckets["2018-12-25"]).toBe(24 * HOUR);
  });

  it.each([
    [10, 10],
    [10, 5],
    [NaN, 5],
    [0, Infinity],
  ])("gives nothing for %d to %d", (start, end) => {
    expect(splitIntoDays(start, end)).toEqual({});
  });
});
