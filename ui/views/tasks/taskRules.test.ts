import { describe, expect, it } from "vitest";
import { task } from "../../../model/testing/workspaceFixture";
import { dueLabelOf } from "./dueLabel";
import { NO_FILTERS, filterTasks, filtersActive, tagOptions } from "./taskFilters";
import { draftFromForm, newTaskForm } from "./taskForm";
import { sortTasks } from "./taskOrder";

const TODAY = "2024-03-10";

describe("tags typed in the form", () => {
  const thirteen = Array.from({ length: 13 }, (_, index) => `t${index + 1}`);
  it.each([
    ["a, b, , a ,c", { tags: ["a", "b", "c"] }],
    [" , ,", { tags: [] }],
    [thirteen.join(","), { error: "Use até 12 etiquetas por tarefa." }],
    [[...thirteen.slice(0, 12), "t1"].join(","), { tags: thirteen.slice(0, 12) }],
  ])("%j", (tagText, expected) => {
    const result = draftFromForm({ ...newTaskForm(null), title: "Lista", tagText });
    if ("error" in expected) expect(result).toEqual(expected);
    else expect("draft" in result && result.draft.tags).toEqual(expected.tags);
  });

  it("refuses a blank title before looking at the tags and trims what it saves", () => {
    expect(draftFromForm({ ...newTaskForm(null), title: "   " })).toEqual({
      error: "Informe o título da tarefa.",
    });
    const saved = draftFromForm({
      ...newTaskForm("mat"),
      title: "  Revisar  ",
      description: " funções ",
      dueDate: "",
    });
    expect(saved).toEqual({
      draft: expect.objectContaining({
        title: "Revisar",
        description: "funções",
        subjectId: "mat",
        dueDate: null,
      }) as unknown,
    });
  });
});

describe("list order", () => {
  it("puts open before done, dated before undated, higher priority and newer first", () => {
    const tasks = [
      task("done-early", { status: "done", dueDate: "2024-01-01" }),
      task("undated", { priority: "high" }),
      task("older", { dueDate: "2024-03-12", createdAt: "2024-03-01T10:00:00.000Z" }),
      task("newer", { dueDate: "2024-03-12", createdAt: "2024-03-02T10:00:00.000Z" }),
      task("high", { dueDate: "2024-03-12", priority: "high" }),
      task("low-early", { dueDate: "2024-03-11", priority: "low" }),
    ];
    expect(sortTasks(tasks).map((entry) => entry.id)).toEqual([
      "low-early",
      "high",
      "newer",
      "older",
      "undated",
      "done-early",
    ]);
  });
});

describe("filters", () => {
  const tasks = [
    task("late", { dueDate: "2024-03-09", title: "Ler Capítulo", tags: ["Revisão"] }),
    task("late-done", { dueDate: "2024-03-09", status: "done" }),
    task("today-done", { dueDate: TODAY, status: "done", subjectId: "mat" }),
    task("future", { dueDate: "2024-03-11", kind: "milestone", priority: "high" }),
    task("none", { description: "Exercícios de ÁLGEBRA", tags: ["álgebra", "Zeta"] }),
  ];
  const ids = (filters: Partial<typeof NO_FILTERS>) =>
    filterTasks(tasks, { ...NO_FILTERS, ...filters }, TODAY).map((entry) => entry.id);

  it.each([
    [{ due: "overdue" }, ["late"]],
    [{ due: "today" }, ["today-done"]],
    [{ due: "future" }, ["future"]],
    [{ due: "none" }, ["none"]],
    [{ search: "álgebra" }, ["none"]],
    [{ search: " ÁLGEBRA ZETA" }, ["none"]],
    [{ search: "   " }, ["late", "late-done", "today-done", "future", "none"]],
    [{ subject: "none", status: "done" }, ["late-done"]],
    [{ subject: "mat" }, ["today-done"]],
    [{ kind: "milestone", priority: "high" }, ["future"]],
    [{ tag: "Zeta" }, ["none"]],
    [{ tag: "zeta" }, []],
  ] as const)("%j", (filters, expected) => {
    expect(ids(filters)).toEqual(expected);
  });

  it("counts spaces as an active search and lists tags once in Portuguese order", () => {
    expect(filtersActive(NO_FILTERS)).toBe(false);
    expect(filtersActive({ ...NO_FILTERS, search: " " })).toBe(true);
    expect(tagOptions([...tasks, task("again", { tags: ["Zeta", "ábaco"] })])).toEqual([
      "ábaco",
      "álgebra",
      "Revisão",
      "Zeta",
    ]);
  });
});

describe("due label", () => {
  it.each([
    [null, "todo", "Sem prazo", "none"],
    ["2024-03-09", "todo", "Atrasada · 09 de mar.", "overdue"],
    ["2024-03-09", "done", "09 de mar.", "plain"],
    [TODAY, "done", "Hoje · 10 de mar.", "today"],
    ["2024-03-11", "doing", "11 de mar.", "plain"],
  ] as const)("%s %s reads %j", (dueDate, status, text, tone) => {
    expect(dueLabelOf(dueDate, status, TODAY)).toEqual({ text, tone });
  });
});
