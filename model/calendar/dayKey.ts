import { instantTime, type CalendarDay } from "../document/valueForms";
import { STUDY_TIME_ZONE } from "./studyTimeZone";

// Read by its parts: the order in which a locale writes a date differs between ICU versions
// (WebKitGTK's writes "en-CA" dates as MM/DD/YYYY, Chromium's as YYYY-MM-DD).
const dayFormat = new Intl.DateTimeFormat("en-US", {
  timeZone: STUDY_TIME_ZONE,
  year: "numeric",
  month: "2-digit",
  day: "2-digit",
});

const wallClockFormat = new Intl.DateTimeFormat("en-US", {
  timeZone: STUDY_TIME_ZONE,
  hourCycle: "h23",
  year: "numeric",
  month: "numeric",
  day: "numeric",
  hour: "numeric",
  minute: "numeric",
  second: "numeric",
});

const MS_PER_HOUR = 3_600_000;
const MS_PER_DAY = 86_400_000;
const MS_PER_WEEK = 7 * MS_PER_DAY;
const CACHE_LIMIT = 20_000;

function dayOfParts(time: number): CalendarDay {
  const parts: Record<string, string> = {};
  for (const part of dayFormat.formatToParts(time)) parts[part.type] = part.value;
  return `${parts.year.padStart(4, "0")}-${parts.month}-${parts.day}`;
}

/** The zone's offset from UTC at a moment, in milliseconds, from its wall clock reading. */
function offsetAt(time: number): number {
  const parts: Record<string, number> = {};
  for (const part of wallClockFormat.formatToParts(time)) {
    if (part.type !== "literal") parts[part.type] = Number(part.value);
  }
  const wholeSecond = Math.floor(time / 1000) * 1000;
  const wallClock = new Date(0);
  wallClock.setUTCFullYear(parts.year, parts.month - 1, parts.day);
  wallClock.setUTCHours(parts.hour, parts.minute, parts.second, 0);
  return wallClock.getTime() - wholeSecond;
}

// Offsets of whole blocks of time (weeks since the epoch, UTC days inside weeks that hold a change
// of offset, and UTC hours inside such days) in which the offset does not change, or null where
// it does. The zone never changed its offset twice within one week (its summer times lasted
// months), so equal offsets at both ends of a block hold for all of it. Weeks first: a long study
// history reads each week's offset twice rather than each day's.
const weekOffsets = new Map<number, number | null>();
const dayOffsets = new Map<number, number | null>();
const hourOffsets = new Map<number, number | null>();

function blockOffset(cache: Map<number, number | null>, block: number, size: number) {
  let offset = cache.get(block);
  if (offset === undefined) {
    const first = offsetAt(block * size);
    offset = first === offsetAt(block * size + size - 1) ? first : null;
    if (cache.size >= CACHE_LIMIT) cache.clear();
    cache.set(block, offset);
  }
  return offset;
}

function offsetOf(time: number): number | null {
  const weekOffset = blockOffset(weekOffsets, Math.floor(time / MS_PER_WEEK), MS_PER_WEEK);
  if (weekOffset !== null) return weekOffset;
  const offset = blockOffset(dayOffsets, Math.floor(time / MS_PER_DAY), MS_PER_DAY);
  if (offset !== null) return offset;
  return blockOffset(hourOffsets, Math.floor(time / MS_PER_HOUR), MS_PER_HOUR);
}

const dayKeys = new Map<number, CalendarDay>();

/** The YYYY-MM-DD text of a count of days since 1970-01-01. */
function dayKeyOfDayNumber(dayNumber: number): CalendarDay {
  let key = dayKeys.get(dayNumber);
  if (key === undefined) {
    key = new Date(dayNumber * MS_PER_DAY).toISOString().slice(0, 10);
    if (dayKeys.size >= CACHE_LIMIT) dayKeys.clear();
    dayKeys.set(dayNumber, key);
  }
  return key;
}

const FOUR_DIGIT_YEARS = [Date.UTC(1000, 0, 2), Date.UTC(9999, 11, 30)];
const FIRST_YEAR = new Date("0000-01-01T00:00:00Z").getTime();

// The zone kept its local mean time until 1914: every earlier moment has the offset of year 1000.
// (Intl writes years before 1000 without their leading zeros, and year 0 as 1 BC.)
let earlyOffset: number | undefined;

function dayOfTime(time: number): CalendarDay {
  let offset: number | null = null;
  if (time >= FOUR_DIGIT_YEARS[0] && time <= FOUR_DIGIT_YEARS[1]) {
    offset = offsetOf(Math.floor(time));
  } else if (time >= FIRST_YEAR && time < FOUR_DIGIT_YEARS[0]) {
    offset = earlyOffset ??= offsetAt(FOUR_DIGIT_YEARS[0]);
  }
  if (offset === null) return dayOfParts(time);
  return dayKeyOfDayNumber(Math.floor((Math.floor(time) + offset) / MS_PER_DAY));
}

function timeOf(moment: string | number | Date | undefined): number {
  if (moment === undefined) return Date.now();
  if (typeof moment === "number") return moment;
  if (moment instanceof Date) return moment.getTime();
  const time = instantTime(moment);
  return Number.isNaN(time) ? Date.parse(moment) : time;
}

/**
 * The calendar day (YYYY-MM-DD) of a moment in the study time zone, whatever the computer's zone.
 * Takes an instant text, a time value in milliseconds or a date; without argument, today.
 * Throws a RangeError for a moment that is not a valid time.
 */
export function dayKeyOf(moment?: string | number | Date): CalendarDay {
  const time = timeOf(moment);
  if (!Number.isFinite(time)) throw new RangeError("Invalid time value");
  return dayOfTime(time);
}
