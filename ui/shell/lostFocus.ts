/**
 * Focus that an action dropped: the browser puts it on the page itself when the focused
 * control is removed, hidden or disabled. These helpers only ever pick it up from there, so
 * focus the learner put somewhere else stays where it is.
 */

/** Whether nothing on the page holds the focus. */
export function focusIsLost(): boolean {
  const focused = document.activeElement;
  return focused === null || focused === document.body || !focused.isConnected;
}

/** The main region, which holds the view shown (focusable by script). */
export function mainRegion(): HTMLElement | null {
  return document.getElementById("main-content");
}

// How long a target that the action's rendering has not drawn yet is waited for, when there is
// a fallback: the rendering can take several frames on a busy machine.
const WAIT_MS = 1000;

/**
 * On the next frame (once the action's rendering is done), gives the focus to `target` if it is
 * still lost, or still on `control`: the control used, which the rendering may have kept for
 * something else (the delete button of the page shown next). `target` is looked up then. With a
 * `fallback`, a target not drawn yet is looked for again on the following frames, and the
 * fallback takes the focus only when it never comes.
 */
export function focusWhenLost(
  target: () => HTMLElement | null | undefined,
  control: Element | null = null,
  fallback?: () => HTMLElement | null | undefined,
): void {
  const deadline = performance.now() + WAIT_MS;
  const attempt = () => {
    const stayed = control !== null && document.activeElement === control;
    if (!focusIsLost() && !stayed) return;
    const found = target();
    if (found) found.focus();
    else if (fallback === undefined) return;
    else if (performance.now() < deadline) requestAnimationFrame(attempt);
    else fallback()?.focus();
  };
  requestAnimationFrame(attempt);
}
