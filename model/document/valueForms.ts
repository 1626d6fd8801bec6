import { z } from "zod";

/** YYYY-MM-DD, a real date of the proleptic Gregorian calendar, e.g. "2024-02-29". */
export type CalendarDay = string;
/** ISO 8601 date-time with Z or an offset; the system writes UTC with milliseconds. */
export type Instant = string;
/** Milliseconds of study per calendar day. */
export type DayBuckets = Record<CalendarDay, number>;

export const MAX_DURATION_MS = Number.MAX_SAFE_INTEGER;

const CALENDAR_DAY_PATTERN = /^(\d{4})-(\d{2})-(\d{2})$/;
const INSTANT_PATTERN =
  /^(\d{4})-(\d{2})-(\d{2})T([01]\d|2[0-3]):([0-5]\d)(?::([0-5]\d)(?:\.(\d+))?)?(?:(Z)|([+-])([01]\d|2[0-3]):([0-5]\d))$/;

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

export function isCalendarDay(value: string): boolean {
  const match = CALENDAR_DAY_PATTERN.exec(value);
  return match !== null && isRealDate(Number(match[1]), Number(match[2]), Number(match[3]));
}

/**
 * The time value (whole milliseconds since the epoch, as Date gives them) of an instant text,
 * or NaN when the text is not a valid instant.
 */
export function instantTime(value: string): number {
  const match = INSTANT_PATTERN.exec(value);
  if (match === null) return NaN;
  const year = Number(match[1]);
  const month = Number(match[2]);
  const day = Number(match[3]);
  if (!isRealDate(year, month, day)) return NaN;
  const hours = Number(match[4]);
  const minutes = Number(match[5]);
  const seconds = match[6] === undefined ? 0 : Number(match[6]);
  const millis = match[7] === undefined ? 0 : Number(match[7].slice(0, 3).padEnd(3, "0"));
  let offsetMinutes = 0;
  if (match[8] === undefined) {
    const sign = match[9] === "-" ? -1 : 1;
    offsetMinutes = sign * (Number(match[10]) * 60 + Number(match[11]));
  }
  return (
    daysFromCivil(year, month, day) * MS_PER_DAY +
    ((hours * 60 + minutes - offsetMinutes) * 60 + seconds) * 1000 +
    millis
  );
}

export function isInstant(value: string): boolean {
  return !Number.isNaN(instantTime(value));
}

/** The instant text the system writes: UTC, three digits of milliseconds, Z. */
export function toInstant(time: number): Instant {
  return new Date(Math.trunc(time)).toISOString();
}

export const identifierSchema = z.string().min(1);
export const titleSchema = z.string().trim().min(1);
export const calendarDaySchema = z.string().refine(isCalendarDay, "Data inválida");
export const instantSchema = z.string().refine(isInstant, "Instante inválido");
export const durationSchema = z.number().min(0).max(MAX_DURATION_MS);
export const safeCountSchema = z.int().min(0);
export const dayBucketsSchema = z.record(calendarDaySchema, durationSchema);

export function sumBuckets(buckets: DayBuckets): number {
  let total = 0;
  for (const key in buckets) total += buckets[key];
  return total;
}
