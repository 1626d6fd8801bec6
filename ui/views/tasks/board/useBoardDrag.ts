import { useCallback, useEffect, useRef, useState } from "react";
import type {
  CollisionDetection,
  DragEndEvent,
  DragMoveEvent,
  DragStartEvent,
  KeyboardCoordinateGetter,
} from "@dnd-kit/core";
import type { Task, TaskStatus, WorkspaceAction } from "../../../../model";
import {
  arrowStep,
  columnHolding,
  columnStatus,
  placeByPointer,
  planDrop,
  sameLayout,
  type ArrowKey,
  type BoardLayout,
} from "./boardLayout";
import { resolveTarget, type Box, type Point } from "./boardTarget";
import { CANCELLED, MOVE_FAILED, TASK_GONE, movedText, positionText } from "./boardTexts";

const ARROWS: readonly string[] = ["ArrowUp", "ArrowDown", "ArrowLeft", "ArrowRight"];
const KEYBOARD_OFFSET = 10;

/**
 * Whether the pointer is above the bottom of the column's last card: in a gap between cards or
 * over the heading, which belong to the column. Only its empty space below the cards means its
 * end; elsewhere the card keeps its place until the pointer reaches a card, rather than jumping to
 * the end and back as the pointer crosses each gap (and, when moving it uncovers a gap under a
 * still pointer, back and forth without end).
 */
function isAboveLastCard(
  cards: readonly string[],
  boxes: ReadonlyMap<string, Box>,
  pointer: Point,
) {
  const last = cards.length > 0 ? boxes.get(cards[cards.length - 1]) : undefined;
  return last !== undefined && pointer.y < last.top + last.height;
}

/** How far below a column's top edge its heading ends (0 without one). */
function headingDepth(board: HTMLElement | null, status: TaskStatus): number {
  const column = board?.querySelector(`[data-column="${status}"]`);
  const heading = column?.querySelector(".board-column-heading");
  if (!column || !heading) return 0;
  return heading.getBoundingClientRect().bottom - column.getBoundingClientRect().top;
}

interface BoardDragInput {
  tasks: readonly Task[];
  base: BoardLayout;
  dispatch: (action: WorkspaceAction) => Promise<boolean>;
  /** The board's element, where column headings and drag handles are looked up. */
  boardRef: React.RefObject<HTMLElement | null>;
}

/**
 * The board's drag state and the handlers the drag machinery calls. The latest preview is kept
 * in a ref as well, because the machinery calls back several times before the screen updates.
 */
export function useBoardDrag({ tasks, base, dispatch, boardRef }: BoardDragInput) {
  const [activeId, setActiveId] = useState<string | null>(null);
  const [preview, setPreviewState] = useState<BoardLayout | null>(null);
  const [highlighted, setHighlighted] = useState<TaskStatus | null>(null);
  const [busy, setBusy] = useState(false);
  const [message, setMessage] = useState("");
  const [focusTarget, setFocusTarget] = useState<string | null>(null);
  const previewRef = useRef<BoardLayout | null>(null);
  const pointerRef = useRef<Point | null>(null);
  const keyboardTargetRef = useRef<string | null>(null);
  const scrollAtStart = useRef(0);
  const lastPlacement = useRef<{ targetId: string; before: BoardLayout } | null>(null);
  const measured = useRef<ReadonlyMap<string, Box>>(new Map());
  const latest = useRef({ tasks, base });
  useEffect(() => {
    latest.current = { tasks, base };
  });

  const setPreview = useCallback((layout: BoardLayout | null) => {
    previewRef.current = layout;
    setPreviewState(layout);
  }, []);
  const currentLayout = useCallback(() => previewRef.current ?? latest.current.base, []);

  const collisionDetection: CollisionDetection = ({
    droppableContainers,
    droppableRects,
    collisionRect,
    pointerCoordinates,
  }) => {
    // The machinery adds the page's scrolling since the start to the pointer and the dragged
    // card, while the targets, measured again on every frame, are where the screen shows them.
    const scrolled = window.scrollY - scrollAtStart.current;
    const pointer = pointerCoordinates && {
      x: pointerCoordinates.x,
      y: pointerCoordinates.y - scrolled,
    };
    const dragged = { ...collisionRect, top: collisionRect.top - scrolled };
    pointerRef.current = pointer;
    const targets = droppableContainers.flatMap((container) => {
      const box = droppableRects.get(container.id);
      return box ? [{ id: String(container.id), box }] : [];
    });
    measured.current = new Map(targets.map((target) => [target.id, target.box]));
    const id = resolveTarget({
      targets,
      dragged,
      pointer,
      keyboardTarget: keyboardTargetRef.current,
      isColumn: (target) => columnStatus(target) !== null,
    });
    return id === null ? [] : [{ id }];
  };

  function start({ active }: DragStartEvent) {
    const id = String(active.id);
    const base = latest.current.base;
    scrollAtStart.current = window.scrollY;
    lastPlacement.current = null;
    if (!latest.current.tasks.some((task) => task.id === id)) return;
    keyboardTargetRef.current = null;
    setActiveId(id);
    setMessage("");
    setHighlighted(columnHolding(base, id));
    setPreview(base);
  }

  // Pointer and touch drags; the arrow keys place the card themselves.
  function move({ active, over }: DragMoveEvent) {
    const pointer = pointerRef.current;
    if (pointer === null || previewRef.current === null) return;
    // The guard below holds only while the pointer stays over the target of the last placement.
    if (lastPlacement.current?.targetId !== (over && String(over.id))) lastPlacement.current = null;
    if (over === null) {
      setHighlighted(null);
      return;
    }
    const layout = currentLayout();
    const targetId = String(over.id);
    setHighlighted(columnHolding(layout, targetId));
    const status = columnStatus(targetId);
    if (status !== null && isAboveLastCard(layout[status], measured.current, pointer)) return;
    const belowMiddle = pointer.y > over.rect.top + over.rect.height / 2;
    const next = placeByPointer(layout, String(active.id), targetId, belowMiddle);
    if (sameLayout(next, layout)) return;
    // Until the moved cards are measured again, the pointer can still seem to be over the card
    // just passed, which would undo the move at once and make the two cards flicker.
    const last = lastPlacement.current;
    if (last?.targetId === targetId && sameLayout(next, last.before)) return;
    lastPlacement.current = { targetId, before: layout };
    setPreview(next);
  }

  // Read by a sensor made when the drag started, so it must take everything from refs. It keeps
  // its identity across renderings: a new one would give every card new drag listeners.
  const keyboardCoordinates = useCallback<KeyboardCoordinateGetter>(
    (event, { context }) => {
      if (!ARROWS.includes(event.code)) return undefined;
      event.preventDefault();
      const { active, droppableRects, collisionRect } = context;
      if (active === null) return undefined;
      const step = arrowStep(currentLayout(), String(active.id), event.code as ArrowKey, (id) =>
        droppableRects.has(id),
      );
      const rect = step && droppableRects.get(step.targetId);
      if (!step || !rect) return undefined;
      keyboardTargetRef.current = step.targetId;
      setPreview(step.layout);
      setHighlighted(step.status);
      setMessage(positionText(step.position, step.status));
      if (columnStatus(step.targetId) !== null) {
        return {
          x: rect.left + KEYBOARD_OFFSET,
          y: rect.top + headingDepth(boardRef.current, step.status) + KEYBOARD_OFFSET,
        };
      }
      if (event.code === "ArrowDown") {
        return { x: rect.left, y: rect.bottom - (collisionRect?.height ?? 0) };
      }
      return { x: rect.left, y: rect.top };
    },
    [boardRef, currentLayout, setPreview],
  );

  function endDrag(): BoardLayout {
    const layout = currentLayout();
    setActiveId(null);
    setHighlighted(null);
    pointerRef.current = null;
    keyboardTargetRef.current = null;
    return layout;
  }

  async function drop({ active, over }: DragEndEvent) {
    const id = String(active.id);
    const layout = endDrag();
    const { tasks, base } = latest.current;
    const task = tasks.find((candidate) => candidate.id === id);
    const plan = planDrop(layout, base, id, task?.status ?? null, over !== null);
    setFocusTarget(id);
    if (plan.kind !== "move" || task === undefined) {
      setPreview(null);
      if (plan.kind === "cancel") setMessage(plan.reason === "gone" ? TASK_GONE : CANCELLED);
      return;
    }
    setBusy(true);
    let moved = false;
    try {
      moved = await dispatch({
        type: "task.move",
        id,
        status: plan.status,
        beforeId: plan.beforeId,
      });
    } catch {
      moved = false;
    }
    setMessage(moved ? movedText(task.title, plan.status) : MOVE_FAILED);
    setBusy(false);
    setPreview(null);
  }

  function cancel({ active }: { active: { id: string | number } }) {
    endDrag();
    setPreview(null);
    setMessage(CANCELLED);
    setFocusTarget(String(active.id));
  }

  // Once the drag and its move are over, the moved card's handle gets the focus back.
  useEffect(() => {
    if (focusTarget === null || busy || activeId !== null) return;
    const frame = requestAnimationFrame(() => {
      const handle = boardRef.current?.querySelector<HTMLButtonElement>(
        `[data-handle-for="${CSS.escape(focusTarget)}"]`,
      );
      if (handle && !handle.disabled) handle.focus({ preventScroll: true });
      setFocusTarget(null);
    });
    return () => cancelAnimationFrame(frame);
  }, [focusTarget, busy, activeId, boardRef]);

  return {
    activeId,
    layout: preview ?? base,
    highlighted,
    busy,
    message,
    currentLayout,
    collisionDetection,
    keyboardCoordinates,
    start,
    move,
    drop,
    cancel,
  };
}
