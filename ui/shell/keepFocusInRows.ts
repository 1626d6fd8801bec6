import { focusIsLost } from "./lostFocus";

const FOCUSABLE = "button:not(:disabled), input:not(:disabled), select:not(:disabled), a[href]";

// The action's rendering can come some frames after the action itself (a long list is drawn in
// the background): the control is watched this many frames, about half a second, while it
// still holds the focus.
const FRAMES_TO_WATCH = 30;

/**
 * For a control whose row its action removes (a delete): call with the control before the
 * action, and call what it returns once the action is over. If the focus went with the row, it
 * goes to the first control of the row now in that place (the next one), or of the last row, or,
 * when the list went with its last row, of the row that held the list (a nested list's parent),
 * or to `fallback`, so a keyboard or screen-reader user goes on from where the row was.
 */
export function keepFocusInRows(
  control: Element | null,
  rowSelector: string,
  fallback: () => HTMLElement | null | undefined,
): () => void {
  const row = control?.closest(rowSelector) ?? null;
  const list = row?.parentElement ?? null;
  const rowsOf = (parent: Element) =>
    [...parent.children].filter((child) => child.matches(rowSelector));
  const index = row && list ? rowsOf(list).indexOf(row) : -1;
  const holder = list?.parentElement?.closest(rowSelector) ?? null;
  const nextControl = () => {
    const rows = list?.isConnected ? rowsOf(list) : [];
    const next = index < 0 ? undefined : rows[Math.min(index, rows.length - 1)];
    const inHolder = holder?.isConnected ? holder.querySelector<HTMLElement>(FOCUSABLE) : null;
    return next?.querySelector<HTMLElement>(FOCUSABLE) ?? inHolder ?? fallback();
  };
  return () => {
    let framesLeft = FRAMES_TO_WATCH;
    // The control given the focus. It can lie in the row itself, still drawn when the focus was
    // dropped (a control disabled while its action ran loses the focus): the watch goes on, and
    // once the rendering takes the row away, the focus moves on again.
    let placed: HTMLElement | null = null;
    const watch = () => {
      if (focusIsLost()) {
        placed = nextControl() ?? null;
        placed?.focus();
      }
      const held = document.activeElement;
      if ((held === control || (held !== null && held === placed)) && --framesLeft > 0) {
        requestAnimationFrame(watch);
      }
    };
    requestAnimationFrame(watch);
  };
}
