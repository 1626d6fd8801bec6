import type { z } from "zod";
import type {
  curriculumNodeSchema,
  resourceSchema,
  studySessionSchema,
  subjectSchema,
  taskSchema,
} from "./records";
import type { dashboardLayoutSchema, settingsSchema } from "./settings";
import type { timerStateSchema } from "./timerState";
import type { workspaceRecordsSchema } from "./workspaceSchema";

export type Subject = z.output<typeof subjectSchema>;
export type CurriculumNode = z.output<typeof curriculumNodeSchema>;
export type Task = z.output<typeof taskSchema>;
export type Resource = z.output<typeof resourceSchema>;
export type StudySession = z.output<typeof studySessionSchema>;
export type Settings = z.output<typeof settingsSchema>;
export type DashboardLayout = z.output<typeof dashboardLayoutSchema>;
export type NotificationSettings = NonNullable<Settings["notifications"]>;
export type GuideState = NonNullable<Settings["guide"]>;
export type TimerState = z.output<typeof timerStateSchema>;
export type Workspace = z.output<typeof workspaceRecordsSchema>;
