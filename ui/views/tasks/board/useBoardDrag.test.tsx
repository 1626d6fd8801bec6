// @vitest-environment jsdom
import { act, renderHook } from "@testing-library/react";
import type { DragMoveEvent, DragStartEvent } from "@dnd-kit/core";
import { describe, expect, it } from "vitest";
import { task } from "../../../../model/testing/workspaceFixture";
import { baseLayout } from "./boardLayout";
import { useBoardDrag } from "./useBoardDrag";

/** A "todo" column of A, B (and C), A being dragged with the pointer; slots are 100 px high. */
function dragA(ids = ["A", "B"]) {
  const tasks = ids.map((id, index) => task(id, { boardOrder: index }));
  const base = baseLayout(tasks, new Set(ids));
  const { result } = renderHook(() =>
    useBoardDrag({ tasks, base, dispatch: async () => true, boardRef: { current: null } }),
  );
  act(() => result.current.start({ active: { id: "A" } } as unknown as DragStartEvent));
  /** The pointer at `y`, over `overId` measured in slot `slot`; `measured` gives cards' slots. */
  const moveTo = (y: number, overId: string, slot: number, measured: Record<string, number> = {}) =>
    act(() => {
      const slots = Object.entries(measured);
      result.current.collisionDetection({
        droppableContainers: slots.map(([id]) => ({ id })),
        droppableRects: new Map(
          slots.map(([id, at]) => [id, { top: at * 100, left: 0, width: 10, height: 90 }]),
        ),
        collisionRect: { top: y, left: 0, width: 10, height: 10, right: 10, bottom: y + 10 },
        pointerCoordinates: { x: 5, y },
      } as unknown as Parameters<typeof result.current.collisionDetection>[0]);
      result.current.move({
        active: { id: "A" },
        over: { id: overId, rect: { top: slot * 100, height: 100 } },
      } as unknown as DragMoveEvent);
    });
  return { order: () => result.current.layout.todo, moveTo };
}

describe("pointer drag on the board", () => {
  it("does not undo a move while the cards passed are not measured again", () => {
    const drag = dragA();
    drag.moveTo(150, "B", 1);
    expect(drag.order()).toEqual(["B", "A"]);
    // Still measured where it stood, B seems to be under the pointer's upper half.
    drag.moveTo(120, "B", 1);
    expect(drag.order()).toEqual(["B", "A"]);
  });

  it("takes a card back over the card it just passed", () => {
    const drag = dragA();
    drag.moveTo(150, "B", 1);
    drag.moveTo(150, "A", 1); // measured again: A's own place is under the pointer
    drag.moveTo(50, "B", 0);
    expect(drag.order()).toEqual(["A", "B"]);
  });

  it("takes the column as its end only below its last card", () => {
    const drag = dragA(["A", "B", "C"]);
    drag.moveTo(150, "B", 1);
    expect(drag.order()).toEqual(["B", "A", "C"]);
    // The gap between two cards belongs to the column: A keeps its place there.
    drag.moveTo(95, "kanban-column:todo", 0, { B: 0, A: 1, C: 2 });
    expect(drag.order()).toEqual(["B", "A", "C"]);
    drag.moveTo(350, "kanban-column:todo", 0, { B: 0, A: 1, C: 2 });
    expect(drag.order()).toEqual(["B", "C", "A"]);
  });
});
