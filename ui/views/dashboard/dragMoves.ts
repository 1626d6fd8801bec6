import type { DashboardBlock, DashboardLayout } from "../../../model";
import {
  BLOCK_LABELS,
  COLUMN_IDS,
  COLUMN_LABELS,
  isColumnId,
  locateColumn,
  moveBlock,
  sameArrangement,
  type ColumnId,
} from "./layoutModel";

export type DropTarget = DashboardBlock | ColumnId;
export type ArrowKey = "ArrowUp" | "ArrowDown" | "ArrowLeft" | "ArrowRight";

/** Puts `block` at `place` of `column` as counted without the block itself. */
function placeBlock(
  layout: DashboardLayout,
  block: DashboardBlock,
  column: ColumnId,
  place: number,
): DashboardLayout {
  const others = layout[column].filter((item) => item !== block);
  return moveBlock(layout, block, column, others[place] ?? null);
}

/** The preview after a pointer drag reached a new target; the same object when nothing moves. */
export function pointerMove(
  preview: DashboardLayout,
  active: DashboardBlock,
  target: DropTarget,
  /** Whether the pointer (or the dragged preview's centre) is below the target block's centre. */
  belowTargetCentre: boolean,
): DashboardLayout {
  const from = locateColumn(preview, active);
  const to = locateColumn(preview, target);
  if (from === null || to === null || target === active) return preview;
  const others = preview[to].filter((block) => block !== active);
  let place = others.length;
  if (!isColumnId(target)) {
    place = others.indexOf(target);
    if (place === -1) return preview;
    const activeAbove = from === to && preview[to].indexOf(active) < preview[to].indexOf(target);
    if (from === to ? activeAbove : belowTargetCentre) place += 1;
  }
  const next = placeBlock(preview, active, to, place);
  return sameArrangement(next, preview) ? preview : next;
}

/** The block or column an arrow key aims at during a keyboard drag, or null for none. */
export function arrowTarget(
  layout: DashboardLayout,
  active: DashboardBlock,
  key: ArrowKey,
): DropTarget | null {
  const column = locateColumn(layout, active);
  if (column === null) return null;
  const position = layout[column].indexOf(active);
  if (key === "ArrowUp") return layout[column][position - 1] ?? null;
  if (key === "ArrowDown") return layout[column][position + 1] ?? null;
  const side = COLUMN_IDS[COLUMN_IDS.indexOf(column) + (key === "ArrowLeft" ? -1 : 1)];
  if (side === undefined) return null;
  return layout[side][position] ?? side;
}

/** The preview after an arrow key took the active block to `target`. */
export function arrowMove(
  layout: DashboardLayout,
  active: DashboardBlock,
  target: DropTarget,
  key: ArrowKey,
): DashboardLayout {
  const column = locateColumn(layout, target);
  if (column === null) return layout;
  const others = layout[column].filter((block) => block !== active);
  if (isColumnId(target)) return placeBlock(layout, active, column, others.length);
  const place = others.indexOf(target) + (key === "ArrowDown" ? 1 : 0);
  return placeBlock(layout, active, column, place);
}

/** "Agenda: posição 1 na coluna secundária." */
export function placeFeedback(layout: DashboardLayout, block: DashboardBlock): string {
  const column = locateColumn(layout, block);
  if (column === null) return "";
  const position = layout[column].indexOf(block) + 1;
  return `${BLOCK_LABELS[block]}: posição ${position} na ${COLUMN_LABELS[column].toLowerCase()}.`;
}
