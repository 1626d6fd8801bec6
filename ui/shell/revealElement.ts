/**
 * Scrolls an element that just appeared into view, smoothly unless the learner asked for reduced
 * motion. `block` as for scrollIntoView: "start" brings it to the top, "nearest" scrolls no more
 * than needed to show it.
 */
export function revealElement(element: HTMLElement | null, block: ScrollLogicalPosition): void {
  const reduced = window.matchMedia?.("(prefers-reduced-motion: reduce)").matches ?? false;
  element?.scrollIntoView?.({ behavior: reduced ? "auto" : "smooth", block });
}
