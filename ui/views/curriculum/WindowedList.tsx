import {
  useCallback,
  useLayoutEffect,
  useRef,
  useState,
  type CSSProperties,
  type FocusEvent,
} from "react";
import {
  defaultRangeExtractor,
  useVirtualizer,
  useWindowVirtualizer,
  type Range,
  type Virtualizer,
} from "@tanstack/react-virtual";
import type { LongListProps } from "./LongList";

// Rows beyond each edge of the visible part: Tab from the last visible row lands on a rendered
// row, which the browser scrolls into view, which renders the rows after it.
const OVERSCAN = 6;

/** Keeps the row holding the focus rendered, so scrolling away never drops the focus. */
function useFocusedIndex() {
  const focused = useRef<number | null>(null);
  const onFocus = useCallback((event: FocusEvent<HTMLElement>) => {
    const row = (event.target as HTMLElement).closest<HTMLElement>("[data-index]");
    focused.current = row ? Number(row.dataset.index) : null;
  }, []);
  const onBlur = useCallback((event: FocusEvent<HTMLElement>) => {
    if (!event.currentTarget.contains(event.relatedTarget as Node | null)) focused.current = null;
  }, []);
  const rangeExtractor = useCallback((range: Range) => {
    const indexes = defaultRangeExtractor(range);
    const index = focused.current;
    if (index === null || index >= range.count || indexes.includes(index)) return indexes;
    return [...indexes, index].sort((a, b) => a - b);
  }, []);
  return { onFocus, onBlur, rangeExtractor };
}

/** The list's distance from the top of the document, kept current as the content above it moves. */
function useDocumentOffset(list: React.RefObject<HTMLElement | null>): number {
  const [offset, setOffset] = useState(0);
  useLayoutEffect(() => {
    const element = list.current;
    if (!element) return;
    // The page grows or shrinks whenever something above the list does; observing it also
    // gives the first measurement.
    const observer = new ResizeObserver(() => {
      setOffset(Math.round(element.getBoundingClientRect().top + window.scrollY));
    });
    observer.observe(document.body);
    observer.observe(element);
    return () => observer.disconnect();
  }, [list]);
  return offset;
}

export function WindowedList<T>(props: LongListProps<T>) {
  return props.scroller === "page" ? (
    <PageWindowedList {...props} />
  ) : (
    <BoxWindowedList {...props} />
  );
}

function PageWindowedList<T>(props: LongListProps<T>) {
  const listRef = useRef<HTMLUListElement>(null);
  const focus = useFocusedIndex();
  const scrollMargin = useDocumentOffset(listRef);
  const { items, itemKey, estimateSize } = props;
  const virtualizer = useWindowVirtualizer<HTMLLIElement>({
    count: items.length,
    estimateSize: (index) => estimateSize(items[index]),
    getItemKey: (index) => itemKey(items[index]),
    overscan: OVERSCAN,
    scrollMargin,
    rangeExtractor: focus.rangeExtractor,
  });
  return <WindowedItems {...props} virtualizer={virtualizer} listRef={listRef} focus={focus} />;
}

function BoxWindowedList<T>(props: LongListProps<T>) {
  const listRef = useRef<HTMLUListElement>(null);
  const boxRef = useRef<HTMLDivElement>(null);
  const focus = useFocusedIndex();
  const { items, itemKey, estimateSize } = props;
  // The virtualizer's functions are only read while rendering this list.
  // eslint-disable-next-line react-hooks/incompatible-library
  const virtualizer = useVirtualizer<HTMLDivElement, HTMLLIElement>({
    count: items.length,
    getScrollElement: () => boxRef.current,
    estimateSize: (index) => estimateSize(items[index]),
    getItemKey: (index) => itemKey(items[index]),
    overscan: OVERSCAN,
    rangeExtractor: focus.rangeExtractor,
  });
  return (
    <div ref={boxRef} className="long-list-box">
      <WindowedItems {...props} virtualizer={virtualizer} listRef={listRef} focus={focus} />
    </div>
  );
}

interface WindowedItemsProps<T> extends LongListProps<T> {
  virtualizer: Virtualizer<Window, HTMLLIElement> | Virtualizer<HTMLDivElement, HTMLLIElement>;
  listRef: React.RefObject<HTMLUListElement | null>;
  focus: ReturnType<typeof useFocusedIndex>;
}

function WindowedItems<T>(props: WindowedItemsProps<T>) {
  const { items, itemKey, renderItem, className, itemClassName, label } = props;
  const { virtualizer, listRef, focus } = props;
  const margin = virtualizer.options.scrollMargin;
  const listStyle: CSSProperties = { position: "relative", height: virtualizer.getTotalSize() };
  return (
    <ul
      ref={listRef}
      className={`${className} windowed`}
      aria-label={label}
      style={listStyle}
      onFocus={focus.onFocus}
      onBlur={focus.onBlur}
    >
      {virtualizer.getVirtualItems().map((row) => {
        const item = items[row.index];
        return (
          <li
            key={itemKey(item)}
            ref={virtualizer.measureElement}
            data-index={row.index}
            className={itemClassName?.(item)}
            aria-setsize={items.length}
            aria-posinset={row.index + 1}
            style={{ transform: `translateY(${row.start - margin}px)` }}
          >
            {renderItem(item)}
          </li>
        );
      })}
    </ul>
  );
}
