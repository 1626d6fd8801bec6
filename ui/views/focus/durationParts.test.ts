import { describe, expect, it } from "vitest";
import { DURATION_UNITS, changePart, shownPart } from "./durationParts";

const [hours, minutes, seconds] = DURATION_UNITS;
const H = 3_600_000;
const M = 60_000;
const S = 1_000;

describe("duration parts", () => {
  it("splits a value into whole hours and minutes and seconds modulo 60", () => {
    const value = 101 * H + 59 * M + 7 * S + 999;
    expect(DURATION_UNITS.map((unit) => shownPart(value, unit))).toEqual([101, 59, 7]);
  });

  it.each([
    ["75 minutes carry into the hours", minutes, 25 * M, "75", 1 * H + 15 * M],
    ["an emptied input counts as 0", seconds, 2 * M + 30 * S, "", 2 * M],
    ["a lowered hour keeps minutes and seconds", hours, 3 * H + 5 * S, "1", 1 * H + 5 * S],
    ["sub-second remainders survive", seconds, 1500, "3", 3500],
    ["a number too large for a double is ignored", minutes, 25 * M, "1e400", 25 * M],
    ["a fraction of a second is refused", seconds, 25 * M, "1.5", 25 * M],
    ["a fraction of an hour is refused", hours, 25 * M, "0.5", 25 * M],
    ["a negative entry is refused", minutes, 25 * M, "-3", 25 * M],
  ])("%s", (_case, unit, before, entry, after) => {
    expect(changePart(before, unit, entry)).toBe(after);
  });
});
