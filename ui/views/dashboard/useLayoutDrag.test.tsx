// @vitest-environment jsdom
import { act, renderHook } from "@testing-library/react";
import type { ClientRect, DragOverEvent, DragStartEvent } from "@dnd-kit/core";
import { describe, expect, it } from "vitest";
import { DEFAULT_LAYOUT } from "./layoutModel";
import { useLayoutDrag } from "./useLayoutDrag";

const rect = (top: number, height: number): ClientRect => ({
  top,
  height,
  bottom: top + height,
  left: 0,
  right: 300,
  width: 300,
});

/** "Currículo" dragged by the pointer in the default layout; Agenda measured at 100–400 px. */
function dragCurriculum() {
  const { result } = renderHook(() =>
    useLayoutDrag(DEFAULT_LAYOUT, async () => true, { current: null }),
  );
  const active = { id: "curriculum" };
  act(() => result.current.handlers.onDragStart({ active } as unknown as DragStartEvent));
  const pointerAt = (y: number, measured: Record<string, ClientRect> = {}) =>
    result.current.collisionDetection({
      droppableContainers: [],
      droppableRects: new Map(Object.entries(measured)),
      collisionRect: rect(y, 10),
      pointerCoordinates: { x: 50, y },
    } as unknown as Parameters<typeof result.current.collisionDetection>[0]);
  /** A change of target, or with `moving` a movement over the same target. */
  const over = (id: string | null, moving = false) => {
    const event = { active, over: id && { id, rect: rect(100, 300) } };
    const { onDragOver, onDragMove } = result.current.handlers;
    act(() => (moving ? onDragMove : onDragOver)(event as unknown as DragOverEvent));
    return result.current.announcements.onDragOver!(event as never);
  };
  return { primary: () => result.current.shown.primary, pointerAt, over };
}

describe("pointer drag on the dashboard", () => {
  it("does not undo a move while the pointer stands still over the blocks measured again", () => {
    const drag = dragCurriculum();
    drag.pointerAt(115);
    drag.over("agenda");
    expect(drag.primary()).toEqual(["curriculum", "agenda"]);
    // Measured again, Currículo's new place and then Agenda, taller, come under the still pointer:
    // the same column's rule would put Currículo back below Agenda, and the next measure above.
    drag.over("curriculum");
    drag.over("agenda");
    expect(drag.primary()).toEqual(["curriculum", "agenda"]);
  });

  it("takes the column as its end only below its last block", () => {
    const drag = dragCurriculum();
    drag.pointerAt(115);
    drag.over("agenda");
    const measured = { curriculum: rect(100, 150), agenda: rect(270, 300) };
    drag.pointerAt(260, measured); // the gap between the two blocks
    drag.over("primary");
    expect(drag.primary()).toEqual(["curriculum", "agenda"]);
    drag.pointerAt(600, measured); // on down below the last block, still over the column
    drag.over("primary", true);
    expect(drag.primary()).toEqual(["agenda", "curriculum"]);
  });

  it("announces the block's own place once the drag has been elsewhere", () => {
    const drag = dragCurriculum();
    drag.pointerAt(500);
    expect(drag.over("curriculum")).toBeUndefined();
    expect(drag.over(null)).toBe("Fora das colunas. Soltar cancela.");
    expect(drag.over("curriculum")).toBe("Destino: Coluna principal.");
  });
});
