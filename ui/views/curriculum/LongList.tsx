import type { ReactNode } from "react";
import { WindowedList } from "./WindowedList";

export interface LongListProps<T> {
  items: readonly T[];
  itemKey: (item: T) => string;
  renderItem: (item: T) => ReactNode;
  /** Class names of the list and of each of its items. */
  className: string;
  itemClassName?: (item: T) => string;
  /** Render only the items near the visible part (for long lists). */
  windowed: boolean;
  /** Expected height of one item in pixels, before it is measured. */
  estimateSize: (item: T) => number;
  /** "page": the page scrolls the list; "own": the list scrolls inside its own box. */
  scroller: "page" | "own";
  label?: string;
}

/**
 * A list that renders every item while it is short and only the items near the visible part once
 * it is long. Items stay in document order either way, so keyboard and reading order follow it.
 */
export function LongList<T>(props: LongListProps<T>) {
  const { items, itemKey, renderItem, className, itemClassName, windowed, label } = props;
  if (windowed) return <WindowedList {...props} />;
  return (
    <ul className={className} aria-label={label}>
      {items.map((item) => (
        <li key={itemKey(item)} className={itemClassName?.(item)}>
          {renderItem(item)}
        </li>
      ))}
    </ul>
  );
}
