import { z } from "zod";
import {
  RESOURCE_TYPES,
  SUBJECT_COLORS,
  TASK_KINDS,
  TASK_PRIORITIES,
  TASK_STATUSES,
} from "./enums";
import { consistentSession, consistentTask, isWebLink } from "./recordRules";
import {
  calendarDaySchema,
  dayBucketsSchema,
  durationSchema,
  identifierSchema,
  instantSchema,
  safeCountSchema,
  titleSchema,
} from "./valueSchemas";

export const subjectSchema = z.strictObject({
  id: identifierSchema,
  title: titleSchema,
  description: z.string(),
  color: z.enum(SUBJECT_COLORS),
  createdAt: instantSchema,
});

export const curriculumNodeSchema = z.strictObject({
  id: identifierSchema,
  subjectId: identifierSchema,
  parentId: identifierSchema.nullable(),
  title: titleSchema,
  completed: z.boolean(),
});

export const taskSchema = z
  .strictObject({
    id: identifierSchema,
    title: titleSchema,
    description: z.string(),
    subjectId: identifierSchema.nullable(),
    priority: z.enum(TASK_PRIORITIES),
    status: z.enum(TASK_STATUSES),
    dueDate: calendarDaySchema.nullable(),
    tags: z.array(z.string()),
    kind: z.enum(TASK_KINDS),
    completedAt: instantSchema.nullable(),
    createdAt: instantSchema,
    boardOrder: safeCountSchema.optional(),
  })
  .refine(consistentTask, "Conclusão inconsistente");

export const resourceSchema = z
  .strictObject({
    id: identifierSchema,
    type: z.enum(RESOURCE_TYPES),
    title: titleSchema,
    content: z.string(),
    url: z.string(),
    subjectId: identifierSchema.nullable(),
    createdAt: instantSchema,
    updatedAt: instantSchema,
  })
  .refine((resource) => resource.type !== "link" || isWebLink(resource.url), "Link inválido");

export const studySessionSchema = z
  .strictObject({
    id: identifierSchema,
    subjectId: identifierSchema.nullable(),
    subjectTitle: z.string(),
    startedAt: instantSchema,
    endedAt: instantSchema,
    durationMs: durationSchema,
    dayBuckets: dayBucketsSchema,
  })
  .refine(consistentSession, "Sessão inconsistente");
