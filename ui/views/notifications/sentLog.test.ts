import { describe, expect, it } from "vitest";
import { parseSentLog, sentLogText, withSent } from "./sentLog";

const DAY_MS = 86_400_000;
const BASE = Date.parse("2024-03-10T15:00:00.000Z");
const at = (time: number) => new Date(time).toISOString();

describe("loading the sent log", () => {
  it("keeps the last 512 of 600 valid members", () => {
    const sent = Object.fromEntries(
      Array.from({ length: 600 }, (_, index) => [`interval:p${index}`, at(BASE + index * 1000)]),
    );
    const log = parseSentLog(JSON.stringify({ version: 1, sent }));
    expect(log).toHaveLength(512);
    expect(log[0][0]).toBe("interval:p88");
    expect(log.at(-1)![0]).toBe("interval:p599");
  });

  it("keeps only well-formed members", () => {
    const log = parseSentLog(
      JSON.stringify({
        version: 1,
        sent: {
          "interval:a": at(BASE),
          "tasks:2024-03-10": "2024-03-10T12:00:00-03:00",
          "tasks:2024-3-10": at(BASE),
          "tasks:2024-03-10x": at(BASE),
          "other:1": at(BASE),
          "interval:b": "ontem",
          "interval:c": 5,
        },
      }),
    );
    expect(log).toEqual([
      ["interval:a", at(BASE)],
      ["tasks:2024-03-10", "2024-03-10T12:00:00-03:00"],
    ]);
  });

  it.each([
    ["no text", null],
    ["not JSON", "{registro"],
    ["another version", JSON.stringify({ version: 2, sent: { "interval:a": at(BASE) } })],
    ["sent as an array", JSON.stringify({ version: 1, sent: [["interval:a", at(BASE)]] })],
    ["an array", "[]"],
    ["null", "null"],
  ])("is empty for %s", (_, text) => {
    expect(parseSentLog(text)).toEqual([]);
  });
});

describe("recording a sending", () => {
  it("drops members older than 45 days before it, orders by time and keeps 512", () => {
    const log = withSent(
      [
        ["interval:recent", at(BASE - DAY_MS)],
        ["interval:old", at(BASE - 46 * DAY_MS)],
        ["interval:edge", at(BASE - 45 * DAY_MS)],
        ["interval:earlier", at(BASE - 10 * DAY_MS)],
      ],
      "tasks:2024-03-10",
      at(BASE),
    );
    expect(log.map(([key]) => key)).toEqual([
      "interval:edge",
      "interval:earlier",
      "interval:recent",
      "tasks:2024-03-10",
    ]);

    const full = Array.from(
      { length: 512 },
      (_, index) => [`interval:p${index}`, at(BASE + index)] as const,
    );
    const next = withSent(full, "interval:new", at(BASE + 1000));
    expect(next).toHaveLength(512);
    expect(next[0][0]).toBe("interval:p1");
    expect(next.at(-1)![0]).toBe("interval:new");
  });

  it("writes the log in the stored form, members in sending order", () => {
    const text = sentLogText([
      ["interval:a", at(BASE)],
      ["tasks:2024-03-10", at(BASE + 1)],
    ]);
    expect(JSON.parse(text)).toEqual({
      version: 1,
      sent: { "interval:a": at(BASE), "tasks:2024-03-10": at(BASE + 1) },
    });
    expect(parseSentLog(text)).toHaveLength(2);
  });
});
