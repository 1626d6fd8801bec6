import type { CalendarDay, StudySession } from "../../model";

/** The focus time of one calendar day, summed over every session's buckets. */
export function focusOfDay(sessions: readonly StudySession[], day: CalendarDay): number {
  return sessions.reduce((total, session) => total + (session.dayBuckets[day] ?? 0), 0);
}
