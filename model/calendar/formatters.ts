import { instantTime } from "../document/valueForms";
import { STUDY_LOCALE, STUDY_TIME_ZONE } from "./studyTimeZone";

const shortDateFormat = new Intl.DateTimeFormat(STUDY_LOCALE, {
  timeZone: STUDY_TIME_ZONE,
  day: "2-digit",
  month: "short",
});

function twoDigits(value: number): string {
  return String(value).padStart(2, "0");
}

/**
 * Day and abbreviated month ("10 de mar.") in the study zone. A 10-character text is a calendar
 * day, read at noon of that day in São Paulo so that no zone rule can move it to another day.
 */
export function formatShortDate(value: string): string {
  const text = value.length === 10 ? `${value}T12:00:00-03:00` : value;
  const parsed = instantTime(text);
  const time = Number.isNaN(parsed) ? Date.parse(text) : parsed;
  return shortDateFormat.format(time);
}

/** MM:SS, or HH:MM:SS from one hour on (hours not limited). */
export function formatClock(ms: number): string {
  const seconds = Math.max(0, Math.floor(ms / 1000));
  const hours = Math.floor(seconds / 3600);
  const clock = `${twoDigits(Math.floor(seconds / 60) % 60)}:${twoDigits(seconds % 60)}`;
  return hours !== 0 ? `${twoDigits(hours)}:${clock}` : clock;
}

/** "{m} min" below one hour, "{h}h {mm}min" from one hour on. */
export function formatDuration(ms: number): string {
  const minutes = Math.floor(ms / 60000);
  if (minutes >= 60) return `${Math.floor(minutes / 60)}h ${twoDigits(minutes % 60)}min`;
  return `${minutes} min`;
}
