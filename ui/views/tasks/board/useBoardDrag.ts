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
import { stillPointerMemory } from "../../../shell/stillPointerMemory";
import { usePointerOnScreen } from "../../../shell/usePointerOnScreen";
import { useCancelDragOnLeave } from "../../../shell/useCancelDragOnLeave";
import { showBeforeDragScroll } from "../../../shell/showBeforeDragScroll";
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
  if (cards.length === 0) return false;
  const last = boxes.get(cards[cards.length - 1]);
  // A long column draws only the cards near the screen: a last card not drawn lies further down.
  return last === undefined || pointer.y < last.top + last.height;
}

/** The drag handle of a card as the board shows it now. */
export function handleOf(board: HTMLElement | null, taskId: string) {
  return board?.querySelector<HTMLButtonElement>(`[data-handle-for="${CSS.escape(taskId)}"]`);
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
  const onScreen = usePointerOnScreen(activeId !== null);
  const dragging = useRef(false);
  useCancelDragOnLeave(dragging);
  // The target last placed against, and the layouts shown under the pointer where it stands.
  const placedFor = useRef<string | null>(null);
  const shownHere = useRef(stillPointerMemory<BoardLayout>(sameLayout));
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
    // The targets are measured where the screen shows them now. The machinery's pointer, and the
    // dragged card with it, take in its own scrolling of the page but not the learner's (a wheel
    // turned during the drag), so both are moved to where the pointer really is on the screen.
    const screen = pointerCoordinates && (onScreen.current ?? pointerCoordinates);
    const shift = screen && pointerCoordinates ? screen.y - pointerCoordinates.y : 0;
    const pointer = screen && { x: screen.x, y: screen.y };
    const dragged = { ...collisionRect, top: collisionRect.top + shift };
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
    placedFor.current = null;
    shownHere.current.forget();
    if (!latest.current.tasks.some((task) => task.id === id)) return;
    dragging.current = true;
    keyboardTargetRef.current = null;
    setActiveId(id);
    setMessage("");
    setHighlighted(columnHolding(base, id));
    setPreview(base);
  }

  // Pointer and touch drags; the arrow keys place the card themselves. A card is placed when the
  // pointer reaches it, not again at each movement over it, nor when the pointer comes back to it
  // through a gap: once placed beside it, the rule for a card of the same column would put it on
  // the other side. Over a column, where the pointer stands matters (a gap or the space below the
  // cards), so it is looked at on every movement.
  function move({ active, over }: DragMoveEvent) {
    const pointer = pointerRef.current;
    if (pointer === null || previewRef.current === null) return;
    if (over === null) {
      placedFor.current = null;
      setHighlighted(null);
      return;
    }
    const targetId = String(over.id);
    const status = columnStatus(targetId);
    if (targetId === placedFor.current && status === null) return;
    const layout = currentLayout();
    setHighlighted(columnHolding(layout, targetId));
    if (status !== null && isAboveLastCard(layout[status], measured.current, pointer)) return;
    placedFor.current = targetId;
    const belowMiddle = pointer.y > over.rect.top + over.rect.height / 2;
    const next = placeByPointer(layout, String(active.id), targetId, belowMiddle);
    if (sameLayout(next, layout) || shownHere.current.returnsTo(next, layout, pointer)) return;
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
      showBeforeDragScroll(
        () => {
          setPreview(step.layout);
          setHighlighted(step.status);
          setMessage(positionText(step.position, step.status));
        },
        () => handleOf(boardRef.current, String(active.id)),
      );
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
    dragging.current = false;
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
      const handle = handleOf(boardRef.current, focusTarget);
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
