import { describe, expect, it } from "vitest";
import { applyAction, createEmptyWorkspace } from "../../../../model";
import { task } from "../../../../model/testing/workspaceFixture";
import {
  arrowStep,
  baseLayout,
  columnId,
  moveCard,
  placeByPointer,
  planDrop,
  type BoardLayout,
} from "./boardLayout";

const layout: BoardLayout = { todo: ["a", "b", "c"], doing: ["d"], done: [] };
const measured = () => true;

describe("moving a card within a layout", () => {
  it.each([
    ["to the end of another column", "a", "doing", null, { todo: ["b", "c"], doing: ["d", "a"] }],
    ["before a card of its own column", "c", "todo", "a", { todo: ["c", "a", "b"] }],
    ["before a card absent from the column", "a", "done", "d", { todo: ["b", "c"], done: ["a"] }],
  ] as const)("%s", (_, card, to, before, changed) => {
    expect(moveCard(layout, card, to, before)).toEqual({ ...layout, ...changed });
  });

  it("keeps the very same layout for an unknown card or a card placed before itself", () => {
    expect(moveCard(layout, "x", "done", null)).toBe(layout);
    expect(moveCard(layout, "a", "todo", "a")).toBe(layout);
  });
});

describe("pointer over a target", () => {
  it.each([
    ["own card", "b", "b", false, layout],
    ["a card below in its column goes after it", "a", "b", false, { todo: ["b", "a", "c"] }],
    ["a card above in its column goes before it", "c", "a", true, { todo: ["c", "a", "b"] }],
    [
      "upper half of a card in another column",
      "a",
      "d",
      false,
      { todo: ["b", "c"], doing: ["a", "d"] },
    ],
    [
      "lower half of a card in another column",
      "a",
      "d",
      true,
      { todo: ["b", "c"], doing: ["d", "a"] },
    ],
    [
      "the empty space of a column",
      "b",
      columnId("done"),
      false,
      { todo: ["a", "c"], done: ["b"] },
    ],
  ] as const)("%s", (_, active, target, below, expected) => {
    expect(placeByPointer(layout, active, target, below)).toEqual({ ...layout, ...expected });
  });
});

describe("arrow keys during a keyboard drag", () => {
  it.each([
    [
      "Right from the third card with one card there",
      "c",
      "ArrowRight",
      columnId("doing"),
      "doing",
      2,
      { todo: ["a", "b"], doing: ["d", "c"] },
    ],
    [
      "Right from the first card takes index 0",
      "a",
      "ArrowRight",
      "d",
      "doing",
      1,
      { todo: ["b", "c"], doing: ["a", "d"] },
    ],
    ["Down swaps with the next card", "a", "ArrowDown", "b", "todo", 2, { todo: ["b", "a", "c"] }],
    ["Up swaps with the card above", "c", "ArrowUp", "b", "todo", 2, { todo: ["a", "c", "b"] }],
    [
      "Left from doing into todo",
      "d",
      "ArrowLeft",
      "a",
      "todo",
      1,
      { todo: ["d", "a", "b", "c"], doing: [] },
    ],
  ] as const)("%s", (_, active, key, targetId, status, position, changed) => {
    expect(arrowStep(layout, active, key, measured)).toEqual({
      targetId,
      status,
      position,
      layout: { ...layout, ...changed },
    });
  });

  it.each([
    ["Up on the first card", "a", "ArrowUp"],
    ["Down on the last card", "c", "ArrowDown"],
    ["Left in the first column", "b", "ArrowLeft"],
    ["Right in the last column", "x", "ArrowRight"],
  ] as const)("does nothing: %s", (_, active, key) => {
    const withDone = { ...layout, done: ["x"] };
    expect(arrowStep(withDone, active, key, measured)).toBeNull();
  });

  it("does nothing when the target has not been measured", () => {
    expect(arrowStep(layout, "a", "ArrowDown", (id) => id !== "b")).toBeNull();
  });
});

describe("dropping", () => {
  it.each([
    ["over nothing", layout, "todo", false, { kind: "cancel", reason: "outside" }],
    ["a task deleted meanwhile", layout, null, true, { kind: "cancel", reason: "gone" }],
    ["back on its own place", layout, "todo", true, { kind: "unchanged" }],
    [
      "before the card that follows",
      { ...layout, todo: ["b", "a", "c"] },
      "todo",
      true,
      { kind: "move", status: "todo", beforeId: "c" },
    ],
    [
      "last in another column",
      { ...layout, todo: ["b", "c"], doing: ["d", "a"] },
      "todo",
      true,
      { kind: "move", status: "doing", beforeId: null },
    ],
  ] as const)("%s", (_, previewed, stored, over, plan) => {
    expect(planDrop(previewed, layout, "a", stored, over)).toEqual(plan);
  });

  it("a null beforeId under a filter lands the card after the hidden tasks too", () => {
    let workspace = {
      ...createEmptyWorkspace(),
      tasks: [
        task("a", { boardOrder: 0 }),
        task("hidden", { boardOrder: 1, tags: ["outra"] }),
        task("b", { boardOrder: 2 }),
        task("doing", { status: "doing", boardOrder: 0 }),
      ],
    };
    const visible = new Set(["a", "b", "doing"]);
    const base = baseLayout(workspace.tasks, visible);
    expect(base).toEqual({ todo: ["a", "b"], doing: ["doing"], done: [] });
    const plan = planDrop(moveCard(base, "a", "todo", null), base, "a", "todo", true);
    expect(plan).toEqual({ kind: "move", status: "todo", beforeId: null });
    if (plan.kind !== "move") return;
    workspace = applyAction(workspace, { type: "task.move", id: "a", ...plan });
    expect(baseLayout(workspace.tasks, new Set(["a", "b", "hidden"])).todo).toEqual([
      "hidden",
      "b",
      "a",
    ]);
  });
});
