export { STUDY_TIME_ZONE, STUDY_LOCALE } from "./studyTimeZone";
export { dayKeyOf } from "./dayKey";
export { formatShortDate, formatClock, formatDuration } from "./formatters";
export { STATUS_LABELS, PRIORITY_LABELS } from "./labels";
