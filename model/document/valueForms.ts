/** YYYY-MM-DD, a real date of the proleptic Gregorian calendar, e.g. "2024-02-29". */
export type CalendarDay = string;
/** ISO 8601 date-time with Z or an offset; the system writes UTC with milliseconds. */
export type Instant = string;
/** Milliseconds of study per calendar day. */
export type DayBuckets = Record<CalendarDay, number>;

export const MAX_DURATION_MS = Number.MAX_SAFE_INTEGER;

const MS_PER_DAY = 86_400_000;

function isLeapYear(year: number): boolean {
  return (year % 4 === 0 && year % 100 !== 0) || year % 400 === 0;
}

function daysInMonth(year: number, month: number): number {
  if (month === 2) return isLeapYear(year) ? 29 : 28;
  return month === 4 || month === 6 || month === 9 || month === 11 ? 30 : 31;
}

function isRealDate(year: number, month: number, day: number): boolean {
  return month >= 1 && month <= 12 && day >= 1 && day <= daysInMonth(year, month);
}

/** Days since 1970-01-01 of a proleptic Gregorian date (works for every year, unlike Date.UTC). */
function daysFromCivil(year: number, month: number, day: number): number {
  const y = month <= 2 ? year - 1 : year;
  const era = Math.floor(y / 400);
  const yearOfEra = y - era * 400;
  const monthIndex = (month + 9) % 12;
  const dayOfYear = Math.floor((153 * monthIndex + 2) / 5) + day - 1;
  const dayOfEra =
    yearOfEra * 365 + Math.floor(yearOfEra / 4) - Math.floor(yearOfEra / 100) + dayOfYear;
  return era * 146_097 + dayOfEra - 719_468;
}

// The value forms are read by hand, character by character: documents hold tens of thousands of
// them, and this is several times faster than regular expressions.

const ZERO = 48;

/** The number written by `length` digits at `start`, or -1 when one of them is not a digit. */
function digitsAt(text: string, start: number, length: number): number {
  let value = 0;
  for (let index = start; index < start + length; index += 1) {
    const digit = text.charCodeAt(index) - ZERO;
    if (!(digit >= 0 && digit <= 9)) return -1;
    value = value * 10 + digit;
  }
  return value;
}

/** Days since 1970-01-01 of the YYYY-MM-DD at the start of the text, or NaN when it is not real. */
function dayNumberAt(text: string): number {
  if (text.charCodeAt(4) !== 45 || text.charCodeAt(7) !== 45) return NaN;
  const year = digitsAt(text, 0, 4);
  const month = digitsAt(text, 5, 2);
  const day = digitsAt(text, 8, 2);
  if (year < 0 || !isRealDate(year, month, day)) return NaN;
  return daysFromCivil(year, month, day);
}

export function isCalendarDay(value: string): boolean {
  return value.length === 10 && !Number.isNaN(dayNumberAt(value));
}

/** Hours 00-23 and minutes 00-59 written as HH:MM at `start`, in minutes, or -1. */
function clockMinutesAt(text: string, start: number): number {
  const hours = digitsAt(text, start, 2);
  const minutes = digitsAt(text, start + 3, 2);
  if (text.charCodeAt(start + 2) !== 58 || hours < 0 || hours > 23 || minutes < 0 || minutes > 59) {
    return -1;
  }
  return hours * 60 + minutes;
}

/**
 * The time value (whole milliseconds since the epoch, as Date gives them) of an instant text,
 * or NaN when the text is not a valid instant.
 */
export function instantTime(value: string): number {
  if (value.length < 17 || value.charCodeAt(10) !== 84 /* T */) return NaN;
  const dayNumber = dayNumberAt(value);
  const minutes = clockMinutesAt(value, 11);
  if (Number.isNaN(dayNumber) || minutes < 0) return NaN;
  let position = 16;
  let seconds = 0;
  let millis = 0;
  if (value.charCodeAt(position) === 58 /* : */) {
    seconds = digitsAt(value, position + 1, 2);
    if (seconds < 0 || seconds > 59) return NaN;
    position += 3;
    if (value.charCodeAt(position) === 46 /* . */) {
      const fractionStart = position + 1;
      position = fractionStart;
      while (position < value.length && digitsAt(value, position, 1) >= 0) position += 1;
      if (position === fractionStart) return NaN;
      // Milliseconds are the first three digits; further ones are dropped, as Date does.
      const digits = Math.min(position - fractionStart, 3);
      millis = digitsAt(value, fractionStart, digits) * 10 ** (3 - digits);
    }
  }
  let offsetMinutes = 0;
  const zone = value.charCodeAt(position);
  if (zone === 90 /* Z */) {
    if (position + 1 !== value.length) return NaN;
  } else if (zone === 43 /* + */ || zone === 45 /* - */) {
    if (position + 6 !== value.length) return NaN;
    offsetMinutes = clockMinutesAt(value, position + 1);
    if (offsetMinutes < 0) return NaN;
    if (zone === 45) offsetMinutes = -offsetMinutes;
  } else {
    return NaN;
  }
  return dayNumber * MS_PER_DAY + ((minutes - offsetMinutes) * 60 + seconds) * 1000 + millis;
}

export function isInstant(value: string): boolean {
  return !Number.isNaN(instantTime(value));
}

/** The instant text the system writes: UTC, three digits of milliseconds, Z. */
export function toInstant(time: number): Instant {
  return new Date(Math.trunc(time)).toISOString();
}

export function isDuration(value: unknown): value is number {
  return typeof value === "number" && value >= 0 && value <= MAX_DURATION_MS;
}

/** A plain object whose own keys are calendar days and whose values are durations. */
export function isDayBuckets(value: unknown): value is DayBuckets {
  if (typeof value !== "object" || value === null || Array.isArray(value)) return false;
  const prototype: unknown = Object.getPrototypeOf(value);
  if (prototype !== Object.prototype && prototype !== null) return false;
  for (const day in value) {
    if (!Object.hasOwn(value, day) || !isCalendarDay(day)) return false;
    if (!isDuration((value as Record<string, unknown>)[day])) return false;
  }
  return true;
}

/** A whole number of at least a second, as a phase length. */
export function isPhaseLength(value: unknown): value is number {
  return Number.isSafeInteger(value) && (value as number) >= 1000;
}

export function sumBuckets(buckets: DayBuckets): number {
  let total = 0;
  for (const key in buckets) total += buckets[key];
  return total;
}
