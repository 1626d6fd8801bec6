import { useLayoutEffect, useRef, useState } from "react";
import { defaultRangeExtractor, useWindowVirtualizer, type Range } from "@tanstack/react-virtual";

interface WindowRowsOptions {
  count: number;
  keyOf: (index: number) => string;
  estimateSize: number;
  /**
   * An index that must stay rendered with its two neighbours (the card being dragged: an arrow
   * key moves it onto a neighbour, which must be on the page to be measured), or -1.
   */
  keep?: number;
}

/**
 * Renders only the rows near the page's visible part. Rendered rows stay in normal flow between
 * two paddings, one contiguous run in document order, so the tab order and the reading order are
 * those of the whole list; a row the focus reaches is scrolled into view and its neighbours are
 * rendered in turn.
 */
export function useWindowRows<T extends HTMLElement>({
  count,
  keyOf,
  estimateSize,
  keep = -1,
}: WindowRowsOptions) {
  const listRef = useRef<T>(null);
  const [scrollMargin, setScrollMargin] = useState(0);

  // Measured after every rendering, since anything above the list may have moved it.
  // eslint-disable-next-line react-hooks/exhaustive-deps
  useLayoutEffect(() => {
    const list = listRef.current;
    if (!list) return;
    const top = list.getBoundingClientRect().top + window.scrollY;
    if (Math.abs(top - scrollMargin) > 1) setScrollMargin(top);
  });

  const virtualizer = useWindowVirtualizer({
    count,
    estimateSize: () => estimateSize,
    overscan: 6,
    scrollMargin,
    getItemKey: keyOf,
    rangeExtractor: (range: Range) => {
      const indexes = defaultRangeExtractor(range);
      if (keep < 0 || keep >= count) return indexes;
      const first = Math.min(Math.max(0, keep - 1), indexes[0] ?? keep);
      const last = Math.max(Math.min(count - 1, keep + 1), indexes.at(-1) ?? keep);
      if (first === indexes[0] && last === indexes.at(-1)) return indexes;
      return Array.from({ length: last - first + 1 }, (_, offset) => first + offset);
    },
  });

  const rows = virtualizer.getVirtualItems();
  const first = rows[0];
  const last = rows.at(-1);
  const paddingTop = first ? first.start - scrollMargin : 0;
  const paddingBottom = last
    ? Math.max(0, virtualizer.getTotalSize() - (last.end - scrollMargin))
    : 0;

  return { listRef, rows, paddingTop, paddingBottom, measure: virtualizer.measureElement };
}
