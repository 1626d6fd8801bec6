import { describe, expect, it } from "vitest";
import type { StudySession } from "../../../model";
import { historyRow, historySessions, type HistoryFilter } from "./studyHistory";

const historyRows = (sessions: Parameters<typeof historySessions>[0], filter: HistoryFilter) =>
  historySessions(sessions, filter).map((session) => historyRow(session, filter));

function session(
  id: string,
  subjectId: string | null,
  startedAt: string,
  dayBuckets: Record<string, number>,
): StudySession {
  const durationMs = Object.values(dayBuckets).reduce((sum, part) => sum + part, 0);
  return {
    id,
    subjectId,
    subjectTitle: `T-${id}`,
    startedAt,
    endedAt: startedAt,
    durationMs,
    dayBuckets,
  };
}

// "late" crosses midnight in São Paulo: 23:50 on the 9th to 00:20 on the 10th.
const sessions = [
  session("early", "math", "2024-03-09T12:00:00.000Z", { "2024-03-09": 1_500_000 }),
  session("late", "math", "2024-03-10T02:50:00.000Z", {
    "2024-03-09": 600_000,
    "2024-03-10": 1_200_000,
  }),
  session("orphan", null, "2024-03-10T15:00:00.000Z", { "2024-03-10": 300_000 }),
];

describe("history rows", () => {
  it("lists every session newest first, with date and start in São Paulo", () => {
    const rows = historyRows(sessions, { subjectId: "", day: "" });
    expect(rows.map((row) => row.id)).toEqual(["orphan", "late", "early"]);
    expect(rows[1]).toMatchObject({
      subjectTitle: "T-late",
      date: expect.stringMatching(/^09 /),
      start: "23:50",
      focus: "30:00",
    });
  });

  it("filters by subject; sessions without subject show only under every subject", () => {
    const rows = historyRows(sessions, { subjectId: "math", day: "" });
    expect(rows.map((row) => row.id)).toEqual(["late", "early"]);
  });

  it("filters by day and then shows only that day's part of each session", () => {
    const rows = historyRows(sessions, { subjectId: "", day: "2024-03-10" });
    expect(rows.map((row) => [row.id, row.focus])).toEqual([
      ["orphan", "05:00"],
      ["late", "20:00"],
    ]);
    const earlier = historyRows(sessions, { subjectId: "math", day: "2024-03-09" });
    expect(earlier.map((row) => [row.id, row.focus])).toEqual([
      ["late", "10:00"],
      ["early", "25:00"],
    ]);
  });
});
