import { z } from "zod";
import { findCrossRecordProblem } from "./crossRecordRules";
import {
  curriculumNodeSchema,
  resourceSchema,
  studySessionSchema,
  subjectSchema,
  taskSchema,
} from "./records";
import { settingsSchema } from "./settings";
import { timerStateSchema } from "./timerState";
import { safeCountSchema } from "./valueSchemas";

export const workspaceRecordsSchema = z.strictObject({
  version: z.literal(1),
  revision: safeCountSchema,
  subjects: z.array(subjectSchema),
  nodes: z.array(curriculumNodeSchema),
  tasks: z.array(taskSchema),
  resources: z.array(resourceSchema),
  sessions: z.array(studySessionSchema),
  settings: settingsSchema,
  timer: timerStateSchema,
});

/**
 * The whole document: every record valid, then the rules across records, which run only on
 * valid records (they read days from instants and would throw on one that is not).
 */
export const workspaceSchema = workspaceRecordsSchema.superRefine(
  (workspace, context) => {
    const problem = findCrossRecordProblem(workspace);
    if (problem !== null) context.addIssue({ code: "custom", message: problem });
  },
  { when: (payload) => (payload.issues ?? []).length === 0 },
);
