import {
  STUDY_LOCALE,
  STUDY_TIME_ZONE,
  dayKeyOf,
  type CalendarDay,
  type StudySession,
} from "../../../model";

const DAY_MS = 86_400_000;
/** The smallest scale of the chart, so that a few seconds do not fill a bar. */
const MIN_SCALE_MS = 60_000;
/** A day with any focus time keeps a bar that can be seen. */
const MIN_BAR_PERCENT = 4;

const weekdayFormat = new Intl.DateTimeFormat(STUDY_LOCALE, {
  timeZone: STUDY_TIME_ZONE,
  weekday: "short",
});

export interface WeekDay {
  day: CalendarDay;
  /** "seg", "ter"…: the short weekday without its full stop. */
  label: string;
  focusMs: number;
}

export interface WeekActivity {
  days: WeekDay[];
  scaleMs: number;
  totalMs: number;
}

/**
 * The seven days ending today. Stepping whole UTC days back from noon in São Paulo (15:00 UTC)
 * lands on each calendar day whatever offset the zone had on it.
 */
export function weekActivity(sessions: readonly StudySession[], today: CalendarDay): WeekActivity {
  const noon = Date.parse(`${today}T12:00:00-03:00`);
  const days: WeekDay[] = [];
  for (let i = 0; i < 7; i += 1) {
    const moment = noon - (6 - i) * DAY_MS;
    days.push({
      day: dayKeyOf(moment),
      label: weekdayFormat.format(moment).replace(".", ""),
      focusMs: 0,
    });
  }
  // A session holds a day or two of buckets: walking them is far quicker than looking up seven
  // days that are mostly missing in each of thousands of sessions.
  const byDay = new Map(days.map((entry) => [entry.day, entry]));
  for (const session of sessions) {
    const buckets = session.dayBuckets;
    for (const day in buckets) {
      const entry = byDay.get(day);
      if (entry !== undefined) entry.focusMs += buckets[day];
    }
  }
  const totalMs = days.reduce((sum, entry) => sum + entry.focusMs, 0);
  const scaleMs = Math.max(MIN_SCALE_MS, ...days.map((entry) => entry.focusMs));
  return { days, scaleMs, totalMs };
}

/** The height of a day's bar, in percent of the track. */
export function barPercent(focusMs: number, scaleMs: number): number {
  if (focusMs <= 0) return 0;
  return Math.max(MIN_BAR_PERCENT, (focusMs / scaleMs) * 100);
}
