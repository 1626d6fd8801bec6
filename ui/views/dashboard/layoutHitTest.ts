import {
  closestCenter,
  pointerWithin,
  rectIntersection,
  type CollisionDetection,
} from "@dnd-kit/core";
import type { ClientRect, UniqueIdentifier } from "@dnd-kit/core";
import type { Coordinates } from "@dnd-kit/utilities";
import type { DropTarget } from "./dragMoves";
import { isBlockId, isColumnId } from "./layoutModel";

export interface HitTestMemory {
  /** The pointer at the last hit test; null during a keyboard drag. */
  pointer: Coordinates | null;
  /** The block or column the last arrow key chose. */
  keyboardTarget: DropTarget | null;
  /** Where each block and column was measured at the last hit test. */
  rects: ReadonlyMap<UniqueIdentifier, ClientRect>;
}

/**
 * Which target a drag is over. Blocks win over the columns that hold them; a pointer outside
 * both columns is over nothing, so dropping there cancels.
 */
export function layoutHitTest(
  memory: HitTestMemory,
  args: Parameters<CollisionDetection>[0],
): ReturnType<CollisionDetection> {
  const { pointerCoordinates, droppableContainers } = args;
  memory.pointer = pointerCoordinates;
  memory.rects = args.droppableRects;
  const chosen = memory.keyboardTarget;
  if (pointerCoordinates === null && chosen !== null) {
    if (droppableContainers.some((container) => container.id === chosen)) return [{ id: chosen }];
  }
  const candidates = pointerCoordinates !== null ? pointerWithin(args) : rectIntersection(args);
  const hit = new Set(candidates.map((candidate) => candidate.id));
  const blocks = droppableContainers.filter(
    (container) => isBlockId(container.id) && hit.has(container.id),
  );
  if (blocks.length > 0) return closestCenter({ ...args, droppableContainers: blocks });
  const columns = candidates.filter((candidate) => isColumnId(candidate.id));
  if (columns.length > 0 || pointerCoordinates !== null) return columns.slice(0, 1);
  return closestCenter(args);
}
