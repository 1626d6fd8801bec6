import { describe, expect, it, vi } from "vitest";
import { dayKeyOf } from "./dayKey";
import { formatClock, formatDuration, formatShortDate } from "./formatters";
import { PRIORITY_LABELS, STATUS_LABELS } from "./labels";

describe("dayKeyOf", () => {
  it.each([
    ["2024-03-10T02:30:00Z", "2024-03-09"],
    ["2024-03-10T03:00:00Z", "2024-03-10"],
    ["2024-03-10T02:59:59.999Z", "2024-03-09"],
    ["2024-03-09T23:30:00-03:00", "2024-03-09"],
    // Summer time: the day began at 02:00 UTC.
    ["2018-12-01T01:59:59.999Z", "2018-11-30"],
    ["2018-12-01T02:00:00Z", "2018-12-01"],
    // Before standard time, the city kept its local mean time (−03:06:28).
    ["1900-01-01T03:06:27Z", "1899-12-31"],
    ["1900-01-01T03:06:28Z", "1900-01-01"],
    // Years before 1000 keep four digits; year 0 is year 0, not 1 BC.
    ["0999-12-31T03:06:27Z", "0999-12-30"],
    ["0500-06-01T12:00:00Z", "0500-06-01"],
    ["0000-01-01T12:00:00Z", "0000-01-01"],
  ])("of %s is %s", (instant, day) => {
    expect(dayKeyOf(instant)).toBe(day);
    expect(dayKeyOf(Date.parse(instant))).toBe(day);
    expect(dayKeyOf(new Date(instant))).toBe(day);
  });

  it.each([
    ["the end of local mean time in 1914", "1913-12-31T12:00:00Z"],
    ["the first summer time, 1931", "1931-10-02T12:00:00Z"],
    ["the start of summer time in 2018", "2018-11-03T00:00:00Z"],
    ["the end of summer time in 2019", "2019-02-16T00:00:00Z"],
  ])("agrees with the time zone database around %s", (_name, from) => {
    const reference = new Intl.DateTimeFormat("en-CA", { timeZone: "America/Sao_Paulo" });
    const start = Date.parse(from);
    for (let time = start; time < start + 2 * 86_400_000; time += 60_000 + 7) {
      expect(dayKeyOf(time)).toBe(reference.format(time));
    }
  });

  it("relies on a zone that never changed its offset twice within a week", () => {
    const offsetText = new Intl.DateTimeFormat("en-US", {
      timeZone: "America/Sao_Paulo",
      timeZoneName: "longOffset",
    });
    const offset = (time: number) => offsetText.format(time).split(" ").pop();
    const changes: number[] = [];
    const day = 86_400_000;
    for (let time = Date.UTC(1890, 0, 1); time < Date.UTC(2040, 0, 1); time += day) {
      if (offset(time) !== offset(time + day)) changes.push(time);
    }
    expect(changes.length).toBeGreaterThan(50);
    for (let index = 1; index < changes.length; index += 1) {
      expect(changes[index] - changes[index - 1]).toBeGreaterThanOrEqual(7 * day);
    }
  });

  it("writes YYYY-MM-DD whatever order the platform's locale data gives", async () => {
    // WebKitGTK's ICU writes numeric "en-CA" and "en-US" dates as MM/DD/YYYY.
    const Platform = Intl.DateTimeFormat;
    vi.stubGlobal("Intl", {
      ...Intl,
      DateTimeFormat: function (locale: string, options: Intl.DateTimeFormatOptions) {
        const platform = new Platform(locale, options);
        const monthFirst = new Platform("en-US", options);
        return {
          formatToParts: (time: number) => platform.formatToParts(time),
          format: (time: number) => monthFirst.format(time),
        };
      },
    });
    vi.resetModules();
    try {
      const { dayKeyOf: onThatPlatform } = await import("./dayKey");
      // The hour of 1914 when the zone left local mean time, read through the platform.
      expect(onThatPlatform("1914-01-01T03:10:00.000Z")).toBe("1914-01-01");
      expect(onThatPlatform("2024-03-10T02:30:00Z")).toBe("2024-03-09");
    } finally {
      vi.unstubAllGlobals();
      vi.resetModules();
    }
  });

  it("gives today without argument and refuses an invalid time", () => {
    expect(dayKeyOf()).toMatch(/^\d{4}-\d{2}-\d{2}$/);
    expect(() => dayKeyOf(NaN)).toThrow(RangeError);
  });
});

describe("formatShortDate", () => {
  it.each([
    ["2024-03-10", "10 de mar."],
    ["2024-01-01", "01 de jan."],
    ["2024-03-10T02:30:00Z", "09 de mar."],
    ["2024-12-31T23:00:00-03:00", "31 de dez."],
  ])("of %s is %s", (value, text) => {
    expect(formatShortDate(value)).toBe(text);
  });
});

describe("formatClock", () => {
  it.each([
    [0, "00:00"],
    [-5000, "00:00"],
    [999, "00:00"],
    [59999, "00:59"],
    [3599999, "59:59"],
    [3600000, "01:00:00"],
    [3725000, "01:02:05"],
    [360_000_000, "100:00:00"],
  ])("of %d is %s", (ms, text) => {
    expect(formatClock(ms)).toBe(text);
  });
});

describe("formatDuration", () => {
  it.each([
    [0, "0 min"],
    [59999, "0 min"],
    [120000, "2 min"],
    [3540000, "59 min"],
    [3600000, "1h 00min"],
    [3725000, "1h 02min"],
    [36_000_000 * 3, "30h 00min"],
  ])("of %d is %s", (ms, text) => {
    expect(formatDuration(ms)).toBe(text);
  });
});

it("labels statuses and priorities in Portuguese", () => {
  expect(STATUS_LABELS).toEqual({ todo: "A fazer", doing: "Em andamento", done: "Concluído" });
  expect(PRIORITY_LABELS).toEqual({ low: "Baixa", medium: "Média", high: "Alta" });
});
