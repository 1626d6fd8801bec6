import { useEffect, useRef, type RefObject } from "react";

/**
 * Where the mouse or the finger last was in the window (client coordinates), followed while
 * `following`; null before its first movement and when not following.
 */
export function usePointerOnScreen(following: boolean): RefObject<{ x: number; y: number } | null> {
  const point = useRef<{ x: number; y: number } | null>(null);
  useEffect(() => {
    if (!following) return;
    const follow = (event: PointerEvent | TouchEvent) => {
      const at = "touches" in event ? event.touches[0] : event;
      if (at !== undefined) point.current = { x: at.clientX, y: at.clientY };
    };
    const options = { capture: true, passive: true };
    window.addEventListener("pointermove", follow, options);
    window.addEventListener("touchmove", follow, options);
    return () => {
      window.removeEventListener("pointermove", follow, options);
      window.removeEventListener("touchmove", follow, options);
      point.current = null;
    };
  }, [following]);
  return point;
}
