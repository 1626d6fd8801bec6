/** A measured rectangle in page coordinates. */
export interface Box {
  left: number;
  top: number;
  width: number;
  height: number;
}

export interface Point {
  x: number;
  y: number;
}

export interface TargetBox {
  id: string;
  box: Box;
}

export interface TargetQuery {
  targets: readonly TargetBox[];
  /** The dragged card's current rectangle. */
  dragged: Box;
  /** The pointer, or null during a keyboard drag. */
  pointer: Point | null;
  /** The target the latest arrow key chose, during a keyboard drag. */
  keyboardTarget: string | null;
  isColumn: (id: string) => boolean;
}

const centre = (box: Box): Point => ({ x: box.left + box.width / 2, y: box.top + box.height / 2 });
const distance = (a: Point, b: Point) => Math.hypot(a.x - b.x, a.y - b.y);

function contains(box: Box, point: Point): boolean {
  return (
    point.x >= box.left &&
    point.x <= box.left + box.width &&
    point.y >= box.top &&
    point.y <= box.top + box.height
  );
}

function meanCornerDistance(box: Box, point: Point): number {
  const right = box.left + box.width;
  const bottom = box.top + box.height;
  const corners = [
    { x: box.left, y: box.top },
    { x: right, y: box.top },
    { x: box.left, y: bottom },
    { x: right, y: bottom },
  ];
  return corners.reduce((sum, corner) => sum + distance(corner, point), 0) / 4;
}

/** Area of the intersection over the area of the union; 0 when they do not overlap. */
function overlapRatio(a: Box, b: Box): number {
  const width = Math.min(a.left + a.width, b.left + b.width) - Math.max(a.left, b.left);
  const height = Math.min(a.top + a.height, b.top + b.height) - Math.max(a.top, b.top);
  if (width <= 0 || height <= 0) return 0;
  const inter = width * height;
  return inter / (a.width * a.height + b.width * b.height - inter);
}

function nearestTo(targets: readonly TargetBox[], point: Point): TargetBox | undefined {
  let best: TargetBox | undefined;
  let bestDistance = Infinity;
  for (const target of targets) {
    const d = distance(centre(target.box), point);
    if (d < bestDistance) {
      best = target;
      bestDistance = d;
    }
  }
  return best;
}

function candidatesOf({ targets, dragged, pointer }: TargetQuery): TargetBox[] {
  if (pointer !== null) {
    return targets
      .filter((target) => contains(target.box, pointer))
      .map((target) => ({ target, key: meanCornerDistance(target.box, pointer) }))
      .sort((a, b) => a.key - b.key)
      .map(({ target }) => target);
  }
  return targets
    .map((target) => ({ target, key: overlapRatio(target.box, dragged) }))
    .filter(({ key }) => key > 0)
    .sort((a, b) => b.key - a.key)
    .map(({ target }) => target);
}

/**
 * The drop target under a drag, or null over nothing. Cards win over columns, so a card is
 * placed relative to the card under the pointer and a column counts only over its empty space.
 */
export function resolveTarget(query: TargetQuery): string | null {
  const { targets, dragged, pointer, keyboardTarget, isColumn } = query;
  if (pointer === null && keyboardTarget !== null) {
    if (targets.some((target) => target.id === keyboardTarget)) return keyboardTarget;
  }
  const candidates = candidatesOf(query);
  const cards = candidates.filter((target) => !isColumn(target.id));
  if (cards.length > 0) return nearestTo(cards, centre(dragged))?.id ?? null;
  if (candidates.length > 0 || pointer !== null) return candidates[0]?.id ?? null;
  return nearestTo(targets, centre(dragged))?.id ?? null;
}
