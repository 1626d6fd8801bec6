import { STUDY_LOCALE, STUDY_TIME_ZONE } from "../../model";

const TODAY_FORMAT = new Intl.DateTimeFormat(STUDY_LOCALE, {
  timeZone: STUDY_TIME_ZONE,
  day: "numeric",
  month: "long",
  year: "numeric",
});

/** The study calendar's day of a moment, as the top bar writes it: "3 de março de 2025". */
export function todayLabel(moment: Date): string {
  return TODAY_FORMAT.format(moment);
}
