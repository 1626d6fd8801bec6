import { describe, expect, it } from "vitest";
import { resolveTarget, type TargetBox } from "./boardTarget";

// Two columns side by side; the first holds two cards, the second none.
const targets: TargetBox[] = [
  { id: "col:todo", box: { left: 0, top: 0, width: 200, height: 400 } },
  { id: "col:doing", box: { left: 220, top: 0, width: 200, height: 400 } },
  { id: "a", box: { left: 10, top: 40, width: 180, height: 80 } },
  { id: "b", box: { left: 10, top: 130, width: 180, height: 80 } },
];
const isColumn = (id: string) => id.startsWith("col:");
const dragged = { left: 10, top: 40, width: 180, height: 80 };

describe("the target under a drag", () => {
  it.each([
    ["a card under the pointer wins over its column", { x: 100, y: 150 }, dragged, "b"],
    ["the empty space of a column", { x: 300, y: 300 }, dragged, "col:doing"],
    ["the gap between columns is nothing", { x: 210, y: 100 }, dragged, null],
    ["a column edge counts as inside", { x: 220, y: 0 }, dragged, "col:doing"],
  ])("pointer: %s", (_, pointer, box, expected) => {
    expect(resolveTarget({ targets, dragged: box, pointer, keyboardTarget: null, isColumn })).toBe(
      expected,
    );
  });

  it("a keyboard drag keeps its chosen target while it is registered, else uses overlap", () => {
    const query = { targets, dragged, pointer: null, isColumn };
    expect(resolveTarget({ ...query, keyboardTarget: "col:doing" })).toBe("col:doing");
    expect(resolveTarget({ ...query, keyboardTarget: "gone" })).toBe("a");
    const far = { left: 900, top: 900, width: 10, height: 10 };
    expect(resolveTarget({ ...query, dragged: far, keyboardTarget: null })).toBe("col:doing");
  });
});
