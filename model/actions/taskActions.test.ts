import { describe, expect, it } from "vitest";
import type { Task } from "../document/types";
import { NOW, T0, sampleWorkspace, sequentialIds, task } from "../testing/workspaceFixture";
import { applyAction } from "./applyAction";
import { placeOnBoard, sortBoardColumn } from "./board";
import type { TaskDraft, WorkspaceAction } from "./types";

const apply = (action: WorkspaceAction, workspace = sampleWorkspace()) =>
  applyAction(workspace, action, NOW, sequentialIds());

const draft = (extra: Partial<TaskDraft> = {}): TaskDraft => ({
  title: "Lista",
  description: "",
  subjectId: null,
  priority: "high",
  status: "todo",
  dueDate: null,
  tags: [],
  kind: "task",
  ...extra,
});

const column = (tasks: Task[], status: Task["status"]) =>
  sortBoardColumn(tasks, status).map((t) => `${t.id}:${t.boardOrder}`);

describe("sortBoardColumn", () => {
  it("orders by boardOrder, using the position for tasks without one, ties by position", () => {
    const tasks = [
      task("a", { boardOrder: 2 }),
      task("x", { status: "done" }),
      task("b"),
      task("c", { boardOrder: 0 }),
      task("d"),
    ];
    // keys: a 2, b 1, c 0, d 3
    expect(sortBoardColumn(tasks, "todo").map((t) => t.id)).toEqual(["c", "b", "a", "d"]);
    const tied = [task("p", { boardOrder: 1 }), task("q", { boardOrder: 1 })];
    expect(sortBoardColumn(tied, "todo").map((t) => t.id)).toEqual(["p", "q"]);
  });
});

describe("placeOnBoard", () => {
  const board = () => [
    task("a", { boardOrder: 0 }),
    task("b", { boardOrder: 1 }),
    task("c", { boardOrder: 2 }),
    task("x", { status: "doing", boardOrder: 0 }),
  ];

  it("moves within a column before the first card, shifting the others", () => {
    const tasks = board();
    const result = placeOnBoard(tasks, "c", "todo", "a", NOW);
    expect(column(result, "todo")).toEqual(["c:0", "a:1", "b:2"]);
    expect(result.map((t) => t.id)).toEqual(["a", "b", "c", "x"]);
    expect(result[3]).toBe(tasks[3]);
  });

  it("is the same array when the task is missing or placed before itself", () => {
    const tasks = board();
    expect(placeOnBoard(tasks, "nope", "todo", null, NOW)).toBe(tasks);
    expect(placeOnBoard(tasks, "a", "doing", "a", NOW)).toBe(tasks);
  });

  it("moves across columns, renumbering both, at the end for an unknown before-id", () => {
    const result = placeOnBoard(board(), "a", "doing", "b", NOW);
    expect(column(result, "doing")).toEqual(["x:0", "a:1"]);
    expect(column(result, "todo")).toEqual(["b:0", "c:1"]);
  });

  it("numbers a column of tasks that were never placed in their displayed order", () => {
    const tasks = [task("a"), task("b"), task("c"), task("m", { status: "doing" })];
    const result = placeOnBoard(tasks, "m", "todo", "b", NOW);
    expect(column(result, "todo")).toEqual(["a:0", "m:1", "b:2", "c:3"]);
  });

  it("sets completedAt on entering done, keeps it within done, drops it on leaving", () => {
    const tasks = [task("a"), task("f", { status: "done", completedAt: T0 })];
    expect(placeOnBoard(tasks, "a", "done", null, NOW)[0].completedAt).toBe(NOW);
    expect(placeOnBoard(tasks, "f", "done", null, NOW)[1].completedAt).toBe(T0);
    expect(placeOnBoard(tasks, "f", "doing", null, NOW)[1].completedAt).toBeNull();
  });
});

describe("task.save", () => {
  it("creates with cleaned tags at the end of its column", () => {
    const result = apply({
      type: "task.save",
      task: draft({ title: " Lista ", status: "done", tags: [" a ", "", "b", "a", "  "] }),
    });
    expect(result.tasks.at(-1)).toMatchObject({
      id: "new-1",
      title: "Lista",
      tags: ["a", "b"],
      status: "done",
      completedAt: NOW,
      createdAt: NOW,
      boardOrder: 1,
    });
  });

  it("keeps the place of a task whose status does not change", () => {
    const workspace = sampleWorkspace();
    const result = apply(
      { type: "task.save", id: "d1", task: draft({ status: "doing" }) },
      workspace,
    );
    expect(result.tasks[2]).toEqual({
      ...workspace.tasks[2],
      ...draft({ status: "doing" }),
    });
    expect("boardOrder" in result.tasks[2]).toBe(false);
  });

  it("moves a task whose status changes to the end of the new column", () => {
    const result = apply({ type: "task.save", id: "t1", task: draft({ status: "done" }) });
    expect(result.tasks[0]).toMatchObject({ status: "done", completedAt: NOW, boardOrder: 1 });
    expect(column(result.tasks, "todo")).toEqual(["t2:0"]);
    expect(result.tasks[0].createdAt).toBe(T0);
  });

  it.each([
    [
      "a missing subject",
      undefined,
      draft({ subjectId: "x", title: "" }),
      "A disciplina selecionada não existe mais.",
    ],
    ["a missing task", "gone", draft({ title: "" }), "Esta tarefa foi removida."],
    ["an empty title", "t1", draft({ title: " \t" }), "Informe um título."],
  ])("refuses %s", (_name, id, payload, message) => {
    expect(() => apply({ type: "task.save", id, task: payload })).toThrow(message);
  });
});

describe("task.status, task.move and task.delete", () => {
  it.each<[string, WorkspaceAction]>([
    ["a status the task already has", { type: "task.status", id: "t1", status: "todo" }],
    ["a status of a missing task", { type: "task.status", id: "gone", status: "done" }],
    ["a move of a missing task", { type: "task.move", id: "gone", status: "todo", beforeId: null }],
    ["a move before itself", { type: "task.move", id: "t1", status: "doing", beforeId: "t1" }],
  ])("returns the very same document for %s", (_name, action) => {
    const workspace = sampleWorkspace();
    expect(apply(action, workspace)).toBe(workspace);
  });

  it("task.status places the task last in its new column", () => {
    const result = apply({ type: "task.status", id: "t2", status: "doing" });
    expect(column(result.tasks, "doing")).toEqual(["d1:0", "t2:1"]);
    expect(result.revision).toBe(5);
  });

  it("task.move places the task before another", () => {
    const result = apply({ type: "task.move", id: "f1", status: "todo", beforeId: "t2" });
    expect(column(result.tasks, "todo")).toEqual(["t1:0", "f1:1", "t2:2"]);
    expect(result.tasks[3].completedAt).toBeNull();
  });

  it("task.delete leaves gaps in the numbering", () => {
    const result = apply({ type: "task.delete", id: "t1" });
    expect(column(result.tasks, "todo")).toEqual(["t2:1"]);
  });
});
