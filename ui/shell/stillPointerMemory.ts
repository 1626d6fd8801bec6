/**
 * The layouts a drag has shown while the pointer and the page's scroll stood where they stand
 * now. A new preview moves the items, and the targets are measured again under the same pointer:
 * an item moved past a taller one, or a gap uncovered between two, can then ask for the move to
 * be undone, and the next measure for it again, without end (React stops such a loop with an
 * error). Under one pointer position, a preview never comes back to a layout it already showed.
 */
export function stillPointerMemory<Layout>(same: (a: Layout, b: Layout) => boolean) {
  let at: string | null = null;
  let shown: Layout[] = [];
  return {
    /** Whether `next` would bring back a layout shown here; remembers it otherwise. */
    returnsTo(next: Layout, current: Layout, pointer: { x: number; y: number }): boolean {
      const here = `${pointer.x},${pointer.y},${window.scrollX},${window.scrollY}`;
      if (here !== at) {
        at = here;
        shown = [current];
      }
      if (shown.some((layout) => same(layout, next))) return true;
      shown.push(next);
      return false;
    },
    forget() {
      at = null;
      shown = [];
    },
  };
}
