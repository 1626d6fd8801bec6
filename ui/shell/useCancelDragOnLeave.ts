import { useEffect, type RefObject } from "react";

/**
 * Cancels a drag still running when its view goes away. The drag machinery's listeners stay on
 * the page after the view is gone: the next Space or Enter typed anywhere else would be taken,
 * and the drop would store the move. Escape, which every sensor takes as cancel, ends it instead.
 */
export function useCancelDragOnLeave(dragging: RefObject<boolean>): void {
  useEffect(
    () => () => {
      if (!dragging.current) return;
      const escape = { key: "Escape", code: "Escape", bubbles: true, cancelable: true };
      document.dispatchEvent(new KeyboardEvent("keydown", escape));
    },
    [dragging],
  );
}
