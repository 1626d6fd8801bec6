import type { Settings } from "./types";

export const SUBJECT_COLORS = ["forest", "amber", "slate"] as const;
export const TASK_PRIORITIES = ["low", "medium", "high"] as const;
export const TASK_STATUSES = ["todo", "doing", "done"] as const;
export const TASK_KINDS = ["task", "milestone"] as const;
export const RESOURCE_TYPES = ["note", "link"] as const;
export const THEMES = ["light", "dark"] as const;
export const DASHBOARD_BLOCKS = ["agenda", "curriculum", "activity", "resources", "focus"] as const;
export const GUIDE_STATUSES = ["completed", "skipped"] as const;
export const TIMER_PHASES = ["focus", "break"] as const;
export const TIMER_STATUSES = ["idle", "running", "paused", "finished"] as const;

/** The settings' members, in the document's order. */
export const SETTINGS_MEMBERS = [
  "theme",
  "focusDurationMs",
  "breakDurationMs",
  "dashboardLayout",
  "notifications",
  "guide",
] as const satisfies readonly (keyof Settings)[];

export type SubjectColor = (typeof SUBJECT_COLORS)[number];
export type TaskPriority = (typeof TASK_PRIORITIES)[number];
export type TaskStatus = (typeof TASK_STATUSES)[number];
export type TaskKind = (typeof TASK_KINDS)[number];
export type ResourceType = (typeof RESOURCE_TYPES)[number];
export type Theme = (typeof THEMES)[number];
export type DashboardBlock = (typeof DASHBOARD_BLOCKS)[number];
export type GuideStatus = (typeof GUIDE_STATUSES)[number];
export type TimerPhase = (typeof TIMER_PHASES)[number];
export type TimerStatus = (typeof TIMER_STATUSES)[number];
