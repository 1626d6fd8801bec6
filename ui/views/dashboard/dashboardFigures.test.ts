import { describe, expect, it } from "vitest";
import type { StudySession, Task } from "../../../model";
import { node, resource, session, subject, task } from "../../../model/testing/workspaceFixture";
import { agendaOf, dueCountText } from "./agenda";
import { dueLabel } from "./dueLabel";
import { longDate } from "./longDate";
import { curriculumFigures, doneOnDay, recentMaterials } from "./studyFigures";
import { barPercent, weekActivity } from "./weekActivity";

const TODAY = "2024-03-10";

function focus(id: string, dayBuckets: Record<string, number>): StudySession {
  const durationMs = Object.values(dayBuckets).reduce((sum, part) => sum + part, 0);
  return session(id, { durationMs, dayBuckets });
}

describe("agenda", () => {
  it("lists due tasks oldest first, higher priority first on a date, then later and undated", () => {
    const tasks: Task[] = [
      task("undated"),
      task("later-far", { dueDate: "2024-04-01" }),
      task("today-low", { dueDate: TODAY, priority: "low" }),
      task("done-old", { dueDate: "2024-01-01", status: "done" }),
      task("old-medium", { dueDate: "2024-03-01" }),
      task("later-near", { dueDate: "2024-03-11", status: "doing" }),
      task("today-high", { dueDate: TODAY, priority: "high" }),
      task("old-high", { dueDate: "2024-03-01", priority: "high" }),
    ];
    const agenda = agendaOf(tasks, TODAY);
    expect(agenda.rows.map((row) => row.id)).toEqual([
      "old-high",
      "old-medium",
      "today-high",
      "today-low",
      "later-near",
      "later-far",
    ]);
    expect(agenda.dueCount).toBe(4);
    expect(agendaOf(tasks.slice(0, 2), TODAY).rows.map((row) => row.id)).toEqual([
      "later-far",
      "undated",
    ]);
    const ties = [
      task("u1"),
      task("d1", { dueDate: "2024-03-01" }),
      task("u2"),
      task("d2", { dueDate: "2024-03-01" }),
    ];
    expect(agendaOf(ties, TODAY).rows.map((row) => row.id)).toEqual(["d1", "d2", "u1", "u2"]);
  });

  it("shows six of seven overdue tasks and counts all of them", () => {
    const overdue = Array.from({ length: 7 }, (_, i) =>
      task(`t${i}`, { dueDate: `2024-03-0${7 - i}` }),
    );
    const agenda = agendaOf([task("undated"), ...overdue], TODAY);
    expect(agenda.rows.map((row) => row.dueDate)).toEqual([
      "2024-03-01",
      "2024-03-02",
      "2024-03-03",
      "2024-03-04",
      "2024-03-05",
      "2024-03-06",
    ]);
    expect(dueCountText(agenda.dueCount)).toBe("7 tarefas com prazo até hoje");
    expect(dueCountText(1)).toBe("1 tarefa com prazo até hoje");
    expect(dueCountText(0)).toBe("Nenhum vencimento pendente");
  });

  it.each([
    [null, "Sem prazo", ""],
    ["2024-03-09", "Atrasada", "overdue"],
    [TODAY, "Hoje", "today"],
    ["2024-03-12", "12 de mar.", ""],
  ] as const)("labels a due date of %s", (dueDate, text, tone) => {
    expect(dueLabel(dueDate, TODAY)).toEqual({ text, tone });
  });
});

describe("week activity", () => {
  it("scales against one minute at least and keeps a 4% bar for any focus time", () => {
    const week = weekActivity(
      [focus("a", { [TODAY]: 30_000, "2024-03-08": 600 }), focus("b", { "2024-03-01": 9e6 })],
      TODAY,
    );
    expect(week.scaleMs).toBe(60_000);
    expect(week.totalMs).toBe(30_600);
    expect(week.days.map((day) => barPercent(day.focusMs, week.scaleMs))).toEqual([
      0, 0, 0, 0, 4, 0, 50,
    ]);
    const busy = weekActivity([focus("c", { "2024-03-05": 7_200_000, [TODAY]: 1_800_000 })], TODAY);
    expect(busy.scaleMs).toBe(7_200_000);
    expect(barPercent(1_800_000, busy.scaleMs)).toBe(25);
  });

  it.each([
    // Ordinary week: Monday 4 March to Sunday 10 March 2024.
    [TODAY, "2024-03-04", ["seg", "ter", "qua", "qui", "sex", "sáb", "dom"]],
    // Daylight saving began in São Paulo on 4 November 2018: every day still appears once.
    ["2018-11-06", "2018-10-31", ["qua", "qui", "sex", "sáb", "dom", "seg", "ter"]],
    // And ended on 17 February 2019.
    ["2019-02-19", "2019-02-13", ["qua", "qui", "sex", "sáb", "dom", "seg", "ter"]],
  ])("lists seven distinct days ending %s", (today, first, labels) => {
    const week = weekActivity([], today);
    expect(week.days[0].day).toBe(first);
    expect(week.days[6].day).toBe(today);
    expect(new Set(week.days.map((day) => day.day)).size).toBe(7);
    expect(week.days.map((day) => day.label)).toEqual(labels);
  });

  it("writes the long date of a day in Portuguese", () => {
    expect(longDate("2025-03-14")).toBe("sexta-feira, 14 de março");
  });
});

describe("study figures", () => {
  it("counts each topic without subtopics as a content, and 0 of 0 for an empty subject", () => {
    const figures = curriculumFigures(
      [subject("math"), subject("empty"), subject("bio")],
      [
        node("t1", "math", null, true),
        node("t2", "math"),
        node("t3", "bio"),
        node("s1", "bio", "t3", true),
        node("s2", "bio", "t3", true),
        node("s3", "bio", "t3"),
      ],
    );
    expect(figures.rows.map((row) => [row.subject.id, row.progress])).toEqual([
      ["math", { completed: 1, total: 2, percent: 50 }],
      ["empty", { completed: 0, total: 0, percent: 0 }],
      ["bio", { completed: 2, total: 3, percent: 67 }],
    ]);
    expect([figures.completed, figures.total]).toEqual([3, 5]);
  });

  it("counts tasks done on the São Paulo day, across UTC midnight", () => {
    const tasks = [
      // 23:30 on 10 March in São Paulo, already 11 March in UTC.
      task("late", { status: "done", completedAt: "2024-03-11T02:30:00.000Z" }),
      // 00:30 on 10 March in UTC is still 9 March in São Paulo.
      task("early", { status: "done", completedAt: "2024-03-10T00:30:00.000Z" }),
      task("open"),
    ];
    expect(doneOnDay(tasks, TODAY)).toBe(1);
    expect(doneOnDay(tasks, "2024-03-09")).toBe(1);
  });

  it("keeps the four materials changed last, newest first", () => {
    const at = (day: number) => `2024-03-${String(day).padStart(2, "0")}T10:00:00.000Z`;
    const materials = [3, 9, 1, 7, 5, 8].map((day) => resource(`r${day}`, { updatedAt: at(day) }));
    expect(recentMaterials(materials).map((item) => item.id)).toEqual(["r9", "r8", "r7", "r5"]);
    expect(recentMaterials([])).toEqual([]);
  });
});
