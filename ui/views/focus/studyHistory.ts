import {
  STUDY_LOCALE,
  STUDY_TIME_ZONE,
  formatClock,
  formatShortDate,
  type CalendarDay,
  type StudySession,
} from "../../../model";

export interface HistoryFilter {
  /** Subject identifier, or "" for every subject. */
  subjectId: string;
  /** A calendar day, or "" for every day. */
  day: CalendarDay | "";
}

export interface HistoryRow {
  id: string;
  subjectTitle: string;
  date: string;
  start: string;
  focus: string;
}

const startFormat = new Intl.DateTimeFormat(STUDY_LOCALE, {
  timeZone: STUDY_TIME_ZONE,
  hour: "2-digit",
  minute: "2-digit",
});

function passes(session: StudySession, filter: HistoryFilter): boolean {
  if (filter.subjectId !== "" && session.subjectId !== filter.subjectId) return false;
  return filter.day === "" || (session.dayBuckets[filter.day] ?? 0) > 0;
}

/** Sessions that pass both filters, newest first, as the history table lists them. */
export function historySessions(
  sessions: readonly StudySession[],
  filter: HistoryFilter,
): StudySession[] {
  return sessions
    .filter((session) => passes(session, filter))
    .sort((a, b) => (a.startedAt < b.startedAt ? 1 : a.startedAt > b.startedAt ? -1 : 0));
}

/** One session's row, as the history table shows it under the filter. */
export function historyRow(session: StudySession, filter: HistoryFilter): HistoryRow {
  return {
    id: session.id,
    subjectTitle: session.subjectTitle,
    date: formatShortDate(session.startedAt),
    start: startFormat.format(new Date(session.startedAt)),
    focus: formatClock(
      filter.day === "" ? session.durationMs : (session.dayBuckets[filter.day] ?? 0),
    ),
  };
}
