export * from "./enums";
export type * from "./types";
export {
  type CalendarDay,
  type Instant,
  type DayBuckets,
  MAX_DURATION_MS,
  isCalendarDay,
  isInstant,
  instantTime,
  toInstant,
  sumBuckets,
} from "./valueForms";
export { isWebLink } from "./recordRules";
export { isCompleteDashboardLayout, DASHBOARD_LAYOUT_MESSAGE } from "./layoutRules";
export { isConsistentTimer } from "./timerRules";
export { findCrossRecordProblem } from "./crossRecordRules";
export { workspaceSchema } from "./workspaceSchema";
export { parseWorkspace } from "./parseWorkspace";
export {
  FREE_STUDY_TITLE,
  DEFAULT_FOCUS_DURATION_MS,
  DEFAULT_BREAK_DURATION_MS,
  createEmptyWorkspace,
  createIdleTimer,
} from "./defaults";
export {
  subjectSchema,
  curriculumNodeSchema,
  taskSchema,
  resourceSchema,
  studySessionSchema,
} from "./records";
export { settingsSchema, dashboardLayoutSchema } from "./settings";
export { timerStateSchema } from "./timerState";
export { calendarDaySchema, instantSchema, dayBucketsSchema } from "./valueSchemas";
