import { instantTime, type CalendarDay } from "../document/valueForms";
import { STUDY_TIME_ZONE } from "./studyTimeZone";

// "en-CA" writes dates as YYYY-MM-DD.
const dayFormat = new Intl.DateTimeFormat("en-CA", {
  timeZone: STUDY_TIME_ZONE,
  year: "numeric",
  month: "2-digit",
  day: "2-digit",
});

const MS_PER_HOUR = 3_600_000;
const CACHE_LIMIT = 50_000;

// The study day of whole UTC hours, for hours that do not contain a change of day. Days in the
// study zone only move forward, so an hour whose first and last milliseconds fall on the same day
// lies entirely on that day.
const dayOfHour = new Map<number, CalendarDay | null>();

function formatDay(time: number): CalendarDay {
  return dayFormat.format(time);
}

function dayOfTime(time: number): CalendarDay {
  const hour = Math.floor(time / MS_PER_HOUR);
  let day = dayOfHour.get(hour);
  if (day === undefined) {
    const first = formatDay(hour * MS_PER_HOUR);
    const last = formatDay(hour * MS_PER_HOUR + MS_PER_HOUR - 1);
    day = first === last ? first : null;
    if (dayOfHour.size >= CACHE_LIMIT) dayOfHour.clear();
    dayOfHour.set(hour, day);
  }
  return day ?? formatDay(time);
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
