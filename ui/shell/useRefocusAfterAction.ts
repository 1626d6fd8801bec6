import { useEffect, useRef } from "react";
import { focusIsLost } from "./lostFocus";

/**
 * For controls that are disabled or replaced while their action runs (the browser then drops
 * the focus to the page): once the action is over (`busy` false, `settled` changed), if focus is
 * still nowhere, the control pressed takes it back, or when it is gone or still disabled, the
 * first enabled button of the container, so the keyboard goes on from the same place. Gives the
 * container's ref and the function the controls' handlers call with the control pressed.
 */
export function useRefocusAfterAction<T extends HTMLElement>(busy: boolean, settled?: unknown) {
  const container = useRef<T>(null);
  const pressedControl = useRef<HTMLElement | null>(null);
  useEffect(() => {
    const control = pressedControl.current;
    if (busy || control === null) return;
    pressedControl.current = null;
    if (!focusIsLost()) return;
    const usable = control.isConnected && !control.matches(":disabled") ? control : null;
    // Without scrolling: the control was just pressed, and news may have been scrolled into view.
    (usable ?? container.current?.querySelector<HTMLElement>("button:not(:disabled)"))?.focus({
      preventScroll: true,
    });
  }, [busy, settled]);
  const pressed = (control: HTMLElement) => {
    pressedControl.current = control;
  };
  return [container, pressed] as const;
}
