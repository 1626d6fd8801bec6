import { dayKeyOf } from "../calendar/dayKey";
import type { DayBuckets } from "../document/valueForms";

const MS_PER_DAY = 86_400_000;

/** The first millisecond after `from` whose study day is not `day`, searched up to `to`. */
function firstMillisecondOfNextDay(day: string, from: number, to: number): number {
  let lo = from + 1;
  let hi = to;
  while (lo < hi) {
    const mid = Math.floor((lo + hi) / 2);
    if (dayKeyOf(mid) === day) lo = mid + 1;
    else hi = mid;
  }
  return lo;
}

/**
 * Splits the interval [start, end) by the study calendar's days. Steps of at most 24 hours with a
 * bisection at each change of day handle the zone's 23- and 25-hour days.
 */
export function splitIntoDays(start: number, end: number): DayBuckets {
  const buckets: DayBuckets = {};
  if (!Number.isFinite(start) || !Number.isFinite(end) || end <= start) return buckets;
  let cursor = start;
  while (cursor < end) {
    const day = dayKeyOf(cursor);
    let next = Math.min(end, cursor + MS_PER_DAY);
    if (dayKeyOf(next - 1) !== day) next = firstMillisecondOfNextDay(day, cursor, next);
    buckets[day] = (buckets[day] ?? 0) + (next - cursor);
    cursor = next;
  }
  return buckets;
}

/** The sum of two bucket maps, day by day. */
export function addBuckets(base: DayBuckets, added: DayBuckets): DayBuckets {
  const sum: DayBuckets = { ...base };
  for (const day in added) sum[day] = (sum[day] ?? 0) + added[day];
  return sum;
}
