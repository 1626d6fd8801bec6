import { STUDY_LOCALE, STUDY_TIME_ZONE, type CalendarDay } from "../../../model";

const LONG_DATE = new Intl.DateTimeFormat(STUDY_LOCALE, {
  timeZone: STUDY_TIME_ZONE,
  weekday: "long",
  day: "numeric",
  month: "long",
});

/** "sexta-feira, 14 de março": a calendar day read at its noon in São Paulo. */
export function longDate(day: CalendarDay): string {
  return LONG_DATE.format(Date.parse(`${day}T12:00:00-03:00`));
}
