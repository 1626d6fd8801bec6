import { flushSync } from "react-dom";

/**
 * Shows a keyboard drag's new preview at once, before the drag machinery scrolls the page towards
 * the new target. The dragged item, moved in its list, loses the focus for a moment; React gives
 * it back while showing the change and puts the page's scroll back where it was then, which
 * would stop a scroll already started and leave the item out of sight.
 *
 * Moved to another column, the item is drawn by that column's list with a new handle, and the
 * focus would stay on the page itself until the drop: a screen reader would leave its focus mode
 * and read the arrows as its own. `handle` finds the item's handle as now shown, which then takes
 * the focus back.
 */
export function showBeforeDragScroll(
  update: () => void,
  handle: () => HTMLElement | null | undefined,
): void {
  flushSync(update);
  const shown = handle();
  if (shown && document.activeElement !== shown) shown.focus({ preventScroll: true });
}

/**
 * The keyboard sensor scrolls the page at once: while a smooth scroll runs, the machinery
 * measures the next arrow's target from where the page was during it, and could scroll the
 * wrong way.
 */
export const DRAG_SCROLL_BEHAVIOR = "instant" as const;
