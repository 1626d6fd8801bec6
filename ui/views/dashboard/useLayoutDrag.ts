import type {
  Announcements,
  ClientRect,
  CollisionDetection,
  DragEndEvent,
  DragMoveEvent,
  DragOverEvent,
  DragStartEvent,
  KeyboardCoordinateGetter,
  UniqueIdentifier,
} from "@dnd-kit/core";
import {
  useCallback,
  useEffect,
  useLayoutEffect,
  useMemo,
  useRef,
  useState,
  type RefObject,
} from "react";
import type { DashboardBlock, DashboardLayout, WorkspaceAction } from "../../../model";
import { stillPointerMemory } from "../../shell/stillPointerMemory";
import { useCancelDragOnLeave } from "../../shell/useCancelDragOnLeave";
import { showBeforeDragScroll } from "../../shell/showBeforeDragScroll";
import { arrowMove, arrowTarget, placeFeedback, pointerMove, type ArrowKey } from "./dragMoves";
import { layoutHitTest, type HitTestMemory } from "./layoutHitTest";
import {
  BLOCK_LABELS,
  COLUMN_LABELS,
  DEFAULT_LAYOUT,
  isBlockId,
  isColumnId,
  locateColumn,
  sameArrangement,
  type ColumnId,
} from "./layoutModel";

const ARROW_KEYS = new Set<string>(["ArrowUp", "ArrowDown", "ArrowLeft", "ArrowRight"]);
const CANCELLED = "Movimentação cancelada.";
/** How far into a column the floating preview goes when a key aims at the column itself. */
const COLUMN_INSET = 10;

interface LatestLayouts extends HitTestMemory {
  preview: DashboardLayout | null;
  stored: DashboardLayout;
  /** Whether this drag has announced a target; its own place at the start is not one. */
  targetAnnounced: boolean;
}

type Dispatch = (action: WorkspaceAction) => Promise<boolean>;

function layoutUpdate(layout: DashboardLayout): WorkspaceAction {
  return {
    type: "settings.update",
    settings: {
      dashboardLayout: { primary: [...layout.primary], secondary: [...layout.secondary] },
    },
  };
}

/**
 * The dashboard layout's drag state: the preview shown while a block moves, the save of a drop
 * that changed the arrangement, the status line and the handle that gets the focus back.
 */
export function useLayoutDrag(
  stored: DashboardLayout,
  dispatch: Dispatch,
  root: RefObject<HTMLElement | null>,
) {
  const [active, setActive] = useState<DashboardBlock | null>(null);
  const [preview, setPreviewState] = useState<DashboardLayout | null>(null);
  const [overColumn, setOverColumn] = useState<ColumnId | null>(null);
  const [saving, setSaving] = useState(false);
  const [feedback, setFeedback] = useState("");
  const [focusAfter, setFocusAfter] = useState<DashboardBlock | null>(null);

  // Keys and hit tests run between renders, so they read the latest values from this box.
  const box = useRef<LatestLayouts>({
    preview: null,
    stored,
    pointer: null,
    keyboardTarget: null,
    rects: new Map(),
    targetAnnounced: false,
  });
  useLayoutEffect(() => {
    box.current.stored = stored;
  }, [stored]);
  const shownHere = useRef(stillPointerMemory<DashboardLayout>(sameArrangement));
  const shownNow = () => shownNowIn(box.current);
  const setPreview = (layout: DashboardLayout | null) => {
    box.current.preview = layout;
    setPreviewState(layout);
  };

  const dragging = useRef(false);
  useCancelDragOnLeave(dragging);

  const endDrag = () => {
    dragging.current = false;
    setActive(null);
    setOverColumn(null);
    box.current.pointer = null;
    box.current.keyboardTarget = null;
    shownHere.current.forget();
  };

  const onDragStart = ({ active: dragged }: DragStartEvent) => {
    if (!isBlockId(dragged.id)) return;
    dragging.current = true;
    box.current.keyboardTarget = null;
    shownHere.current.forget();
    setActive(dragged.id);
    setFocusAfter(null);
    setFeedback("");
    setOverColumn(locateColumn(box.current.stored, dragged.id));
    setPreview(box.current.stored);
  };

  const onDragOver = ({ active: dragged, over }: DragOverEvent) => {
    const pointer = box.current.pointer;
    if (pointer === null || !isBlockId(dragged.id)) return;
    if (over === null) {
      setOverColumn(null);
      return;
    }
    const layout = shownNow();
    const column = locateColumn(layout, over.id);
    setOverColumn(column);
    if (column === null || over.id === dragged.id) return;
    if (!isBlockId(over.id) && !isColumnId(over.id)) return;
    if (isColumnId(over.id) && isAboveLastBlock(layout[over.id], box.current.rects, pointer))
      return;
    const next = pointerMove(layout, dragged.id, over.id, pointer.y > centreY(over.rect));
    if (next === layout || shownHere.current.returnsTo(next, layout, pointer)) return;
    setPreview(next);
  };

  // Over a column, where the pointer stands matters (a gap or the space below the blocks), so the
  // column is looked at again as the pointer moves; blocks are placed only when the target changes.
  const onDragMove = (event: DragMoveEvent) => {
    if (event.over !== null && isColumnId(event.over.id)) onDragOver(event);
  };

  const save = async (block: DashboardBlock, layout: DashboardLayout) => {
    setSaving(true);
    const applied = await dispatch(layoutUpdate(layout));
    setFeedback(
      applied ? "Layout atualizado." : "Não foi possível salvar o layout. Tente novamente.",
    );
    setSaving(false);
    setPreview(null);
    setFocusAfter(block);
  };

  const onDragEnd = ({ active: dragged, over }: DragEndEvent) => {
    const layout = shownNow();
    endDrag();
    if (!isBlockId(dragged.id)) return;
    if (over === null) {
      setPreview(null);
      setFeedback(CANCELLED);
    } else if (!sameArrangement(layout, box.current.stored)) {
      void save(dragged.id, layout);
      return;
    } else {
      setPreview(null);
    }
    setFocusAfter(dragged.id);
  };

  const onDragCancel = ({ active: dragged }: { active: { id: unknown } }) => {
    endDrag();
    setPreview(null);
    setFeedback(CANCELLED);
    if (isBlockId(dragged.id)) setFocusAfter(dragged.id);
  };

  const keyboardCoordinates: KeyboardCoordinateGetter = (event, { active: dragged, context }) => {
    if (!ARROW_KEYS.has(event.code) || !isBlockId(dragged)) return undefined;
    // The arrow is the drag's, not the page's: its own scrolling would stop the machinery's.
    event.preventDefault();
    const key = event.code as ArrowKey;
    const layout = shownNow();
    const target = arrowTarget(layout, dragged, key);
    const rect = target === null ? undefined : context.droppableRects.get(target);
    if (target === null || rect === undefined) return undefined;
    box.current.keyboardTarget = target;
    const next = arrowMove(layout, dragged, target, key);
    showBeforeDragScroll(
      () => {
        setPreview(next);
        setOverColumn(locateColumn(next, target));
        setFeedback(placeFeedback(next, dragged));
      },
      () => blockHandle(root.current, dragged),
    );
    if (isColumnId(target)) return { x: rect.left + COLUMN_INSET, y: rect.top + COLUMN_INSET };
    if (key === "ArrowDown") {
      return { x: rect.left, y: rect.bottom - (context.collisionRect?.height ?? 0) };
    }
    return { x: rect.left, y: rect.top };
  };

  const restore = async () => {
    setSaving(true);
    const applied = await dispatch(layoutUpdate(DEFAULT_LAYOUT));
    setFeedback(applied ? "Layout padrão restaurado." : "Não foi possível restaurar o layout.");
    setSaving(false);
  };

  useEffect(() => {
    if (focusAfter === null || active !== null || saving) return;
    const frame = requestAnimationFrame(() => {
      const handle = blockHandle(root.current, focusAfter);
      if (handle && !handle.disabled) handle.focus({ preventScroll: true });
      setFocusAfter(null);
    });
    return () => cancelAnimationFrame(frame);
  }, [focusAfter, active, saving, root]);

  const announcements = useMemo<Announcements>(
    () => ({
      onDragStart: ({ active: dragged }) => {
        box.current.targetAnnounced = false;
        return isBlockId(dragged.id)
          ? `Bloco ${BLOCK_LABELS[dragged.id]} selecionado para arrastar.`
          : "";
      },
      onDragOver: ({ active: dragged, over }) => {
        // At the start the block is over its own place; saying so would drown the start message.
        if (over?.id === dragged.id && !box.current.targetAnnounced) return undefined;
        box.current.targetAnnounced = true;
        const column = over === null ? null : locateColumn(shownNowIn(box.current), over.id);
        return column === null
          ? "Fora das colunas. Soltar cancela."
          : `Destino: ${COLUMN_LABELS[column]}.`;
      },
      onDragEnd: ({ over }) => (over === null ? CANCELLED : "Bloco solto. Atualizando layout."),
      onDragCancel: () => CANCELLED,
    }),
    [],
  );

  const collisionDetection = useCallback<CollisionDetection>(
    (args) => layoutHitTest(box.current, args),
    [],
  );

  return {
    shown: preview ?? stored,
    active,
    overColumn,
    saving,
    feedback,
    handlers: { onDragStart, onDragOver, onDragMove, onDragEnd, onDragCancel },
    keyboardCoordinates,
    collisionDetection,
    announcements,
    restore,
  };
}

function shownNowIn(latest: LatestLayouts): DashboardLayout {
  return latest.preview ?? latest.stored;
}

/**
 * Whether the pointer is above the bottom of the column's last block: in the gap between two
 * blocks, which belongs to the column. The column's end is meant only below its blocks (or
 * anywhere in it when it is empty); in a gap the block keeps its place until the pointer reaches
 * a block, rather than jumping to the end and back as the pointer crosses each gap.
 */
function isAboveLastBlock(
  blocks: readonly DashboardBlock[],
  rects: ReadonlyMap<UniqueIdentifier, ClientRect>,
  pointer: { y: number },
): boolean {
  const last = blocks.length > 0 ? rects.get(blocks[blocks.length - 1]) : undefined;
  return last !== undefined && pointer.y < last.bottom;
}

/** The drag handle of a block as the dashboard shows it now. */
function blockHandle(root: HTMLElement | null, block: DashboardBlock) {
  return root?.querySelector<HTMLButtonElement>(`[data-block-handle="${block}"]`);
}

function centreY(rect: { top: number; height: number }): number {
  return rect.top + rect.height / 2;
}
