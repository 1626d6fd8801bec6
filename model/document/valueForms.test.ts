import { describe, expect, it } from "vitest";
import { instantTime, isCalendarDay, isInstant, toInstant } from "./valueForms";

describe("calendar days", () => {
  it.each([
    ["2024-02-29", true],
    ["2000-02-29", true],
    ["0000-01-01", true],
    ["2024-12-31", true],
    ["2023-02-29", false],
    ["1900-02-29", false],
    ["2024-04-31", false],
    ["2024-00-10", false],
    ["2024-13-01", false],
    ["2024-1-05", false],
    ["24-01-05", false],
    ["2024-01-05 ", false],
    ["2024-01-05T00:00Z", false],
    ["2024-01-0a", false],
    ["2024/01/05", false],
    ["", false],
  ])("%j is valid: %s", (text, valid) => {
    expect(isCalendarDay(text)).toBe(valid);
  });
});

describe("instants", () => {
  it.each([
    ["2024-01-01T10:00Z", true],
    ["2024-01-01T10:00:00.123456-03:00", true],
    ["2025-03-14T13:05:09.123Z", true],
    ["2024-02-29T23:59:59+23:59", true],
    ["2024-01-01T10:00:00", false],
    ["2024-01-01T10:00.5Z", false],
    ["2024-01-01T24:00Z", false],
    ["2024-01-01T10:60Z", false],
    ["2024-01-01T10:00:60Z", false],
    ["2024-01-01T10:00:00.Z", false],
    ["2024-01-01T10:00+24:00", false],
    ["2024-01-01T10:00+0300", false],
    ["2023-02-29T10:00Z", false],
    ["2024-01-01t10:00Z", false],
    ["2024-01-01 10:00Z", false],
    ["2024-01-01T10:00:", false],
    ["2024-01-01T10:00:0Z", false],
    ["2024-01-01T10:00:00.5", false],
    ["2024-01-01T10:00Z ", false],
    ["2024-01-01T10:00+03:00x", false],
    ["2024-01-01T10:00+03:0", false],
    ["2024-01-01T1:00Z", false],
    ["+2024-01-01T10:00Z", false],
  ])("%j is valid: %s", (text, valid) => {
    expect(isInstant(text)).toBe(valid);
  });

  it("reads the time value as Date does, offsets and fractions included", () => {
    const cases = [
      "2024-01-01T10:00Z",
      "2024-01-01T10:00:00.123456-03:00",
      "2019-02-17T01:59:59.999-02:00",
      "1969-12-31T23:59:59.5Z",
      "1850-06-30T08:15:00+05:30",
    ];
    for (const text of cases) expect(instantTime(text)).toBe(Date.parse(text));
    expect(instantTime("2024-01-01T10:00:00")).toBeNaN();
  });

  it("writes UTC with milliseconds, cutting fractions off", () => {
    expect(toInstant(Date.UTC(2025, 2, 14, 13, 5, 9, 123) + 0.9)).toBe("2025-03-14T13:05:09.123Z");
  });
});
