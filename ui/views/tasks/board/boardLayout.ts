import { sortBoardColumn, TASK_STATUSES, type Task, type TaskStatus } from "../../../../model";

/** Each column's card ids, top to bottom. */
export type BoardLayout = Readonly<Record<TaskStatus, readonly string[]>>;

export const BOARD_COLUMNS = TASK_STATUSES;

const COLUMN_PREFIX = "kanban-column:";

export function columnId(status: TaskStatus): string {
  return COLUMN_PREFIX + status;
}

/** The status of a column's drop-target id, or null for any other id (a card's). */
export function columnStatus(targetId: string): TaskStatus | null {
  return BOARD_COLUMNS.find((status) => columnId(status) === targetId) ?? null;
}

/** The document's board: each status's tasks in board order, only those shown. */
export function baseLayout(tasks: readonly Task[], visibleIds: ReadonlySet<string>): BoardLayout {
  const column = (status: TaskStatus) =>
    sortBoardColumn(tasks, status)
      .filter((task) => visibleIds.has(task.id))
      .map((task) => task.id);
  return { todo: column("todo"), doing: column("doing"), done: column("done") };
}

/** The column a target stands for: itself for a column id, else the column holding the card. */
export function columnHolding(layout: BoardLayout, targetId: string): TaskStatus | null {
  return (
    columnStatus(targetId) ??
    BOARD_COLUMNS.find((status) => layout[status].includes(targetId)) ??
    null
  );
}

export function sameLayout(a: BoardLayout, b: BoardLayout): boolean {
  return BOARD_COLUMNS.every(
    (status) =>
      a[status].length === b[status].length &&
      a[status].every((id, index) => b[status][index] === id),
  );
}

/**
 * Moves `cardId` into column `to` just before `beforeId`, or to the end of it when `beforeId` is
 * null or not there. Gives back the very same layout when the card is in no column or would go
 * before itself.
 */
export function moveCard(
  layout: BoardLayout,
  cardId: string,
  to: TaskStatus,
  beforeId: string | null,
): BoardLayout {
  const from = columnHolding(layout, cardId);
  if (from === null || beforeId === cardId) return layout;
  const next = { ...layout, [from]: layout[from].filter((id) => id !== cardId) };
  const target = [...next[to]];
  const index = beforeId === null ? -1 : target.indexOf(beforeId);
  target.splice(index === -1 ? target.length : index, 0, cardId);
  next[to] = target;
  return next;
}

/** The id after `cardId` in `column` once `skip` is left out, or null at the end. */
function followerOf(column: readonly string[], cardId: string, skip: string): string | null {
  const rest = column.filter((id) => id !== skip);
  return rest[rest.indexOf(cardId) + 1] ?? null;
}

/**
 * Where a pointer drag over `targetId` puts the dragged card. `belowMiddle` tells whether the
 * pointer (or the dragged card's centre) is below the middle of the target card; it only matters
 * for a card coming from another column.
 */
export function placeByPointer(
  layout: BoardLayout,
  activeId: string,
  targetId: string,
  belowMiddle: boolean,
): BoardLayout {
  const to = columnHolding(layout, targetId);
  if (to === null || targetId === activeId) return layout;
  if (columnStatus(targetId) !== null) return moveCard(layout, activeId, to, null);
  const from = columnHolding(layout, activeId);
  const column = layout[to];
  const goesAfter = from === to ? column.indexOf(activeId) < column.indexOf(targetId) : belowMiddle;
  const beforeId = goesAfter ? followerOf(column, targetId, activeId) : targetId;
  const moved = moveCard(layout, activeId, to, beforeId);
  return sameLayout(moved, layout) ? layout : moved;
}

export type ArrowKey = "ArrowUp" | "ArrowDown" | "ArrowLeft" | "ArrowRight";

export interface ArrowStep {
  /** The new keyboard target: a card id or a column id. */
  targetId: string;
  layout: BoardLayout;
  status: TaskStatus;
  /** The dragged card's place in its new column, from 1. */
  position: number;
}

/**
 * One arrow key of a keyboard drag: Up and Down swap the card with its neighbour, Left and Right
 * give it the same index in the next column (no wrap-around). Null when nothing moves, or when
 * the chosen target has not been measured (`isMeasured`).
 */
export function arrowStep(
  layout: BoardLayout,
  activeId: string,
  key: ArrowKey,
  isMeasured: (targetId: string) => boolean,
): ArrowStep | null {
  const from = columnHolding(layout, activeId);
  if (from === null) return null;
  const index = layout[from].indexOf(activeId);
  let to = from;
  let targetId: string | undefined;
  if (key === "ArrowLeft" || key === "ArrowRight") {
    const next = BOARD_COLUMNS.indexOf(from) + (key === "ArrowLeft" ? -1 : 1);
    if (next < 0 || next >= BOARD_COLUMNS.length) return null;
    to = BOARD_COLUMNS[next];
    targetId = layout[to][index] ?? columnId(to);
  } else {
    targetId = layout[from][key === "ArrowUp" ? index - 1 : index + 1];
  }
  if (targetId === undefined || !isMeasured(targetId)) return null;

  const beforeId =
    columnStatus(targetId) !== null
      ? null
      : key === "ArrowDown"
        ? followerOf(layout[to], targetId, activeId)
        : targetId;
  const moved = moveCard(layout, activeId, to, beforeId);
  return { targetId, layout: moved, status: to, position: moved[to].indexOf(activeId) + 1 };
}

export type DropPlan =
  | { kind: "cancel"; reason: "outside" | "gone" }
  | { kind: "unchanged" }
  | { kind: "move"; status: TaskStatus; beforeId: string | null };

/**
 * What a drop does: cancel (over nothing, card in no column, or task deleted meanwhile), nothing
 * (back at its own place), or one move before the card that now follows it in its column.
 */
export function planDrop(
  layout: BoardLayout,
  base: BoardLayout,
  activeId: string,
  storedStatus: TaskStatus | null,
  overSomething: boolean,
): DropPlan {
  const status = columnHolding(layout, activeId);
  if (storedStatus === null) return { kind: "cancel", reason: "gone" };
  if (!overSomething || status === null) return { kind: "cancel", reason: "outside" };
  if (status === storedStatus && sameLayout(layout, base)) return { kind: "unchanged" };
  return { kind: "move", status, beforeId: followerOf(layout[status], activeId, "") };
}
