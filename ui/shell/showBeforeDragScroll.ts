import { flushSync } from "react-dom";

/**
 * Shows a keyboard drag's new preview at once, before the drag machinery scrolls the page towards
 * the new target. The dragged item, moved in its list, loses the focus for a moment; React gives
 * it back while showing the change and puts the page's scroll back where it was then, which
 * would stop a scroll already started and leave the item out of sight.
 */
export function showBeforeDragScroll(update: () => void): void {
  flushSync(update);
}

/**
 * The keyboard sensor scrolls the page at once: while a smooth scroll runs, the machinery
 * measures the next arrow's target from where the page was during it, and could scroll the
 * wrong way.
 */
export const DRAG_SCROLL_BEHAVIOR = "instant" as const;
