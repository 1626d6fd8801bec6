import { useEffect, useRef } from "react";

/**
 * For buttons that are disabled or replaced while their action runs (the browser then drops the
 * focus to the page): once the action is over (`busy` false, `settled` changed), if the learner
 * pressed one of them and focus is still nowhere, the first enabled button of the container takes
 * it, so the keyboard goes on from the same place. Gives the container's ref and the function
 * that those buttons' handlers call.
 */
export function useRefocusAfterAction<T extends HTMLElement>(busy: boolean, settled?: unknown) {
  const container = useRef<T>(null);
  const wasPressed = useRef(false);
  useEffect(() => {
    if (busy || !wasPressed.current) return;
    wasPressed.current = false;
    const active = document.activeElement;
    if (active !== null && active !== document.body) return;
    container.current?.querySelector<HTMLElement>("button:not(:disabled)")?.focus();
  }, [busy, settled]);
  const pressed = () => {
    wasPressed.current = true;
  };
  return [container, pressed] as const;
}
