import { z } from "zod";
import {
  RESOURCE_TYPES,
  SUBJECT_COLORS,
  TASK_KINDS,
  TASK_PRIORITIES,
  TASK_STATUSES,
} from "./enums";
import {
  calendarDaySchema,
  dayBucketsSchema,
  durationSchema,
  identifierSchema,
  instantSchema,
  instantTime,
  safeCountSchema,
  sumBuckets,
  titleSchema,
} from "./valueForms";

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

/** A task is completed exactly when it is done. */
export function isConsistentTask(task: { status: string; completedAt: string | null }): boolean {
  return (task.completedAt !== null) === (task.status === "done");
}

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
  .refine(isConsistentTask, "Conclusão inconsistente");

/** An absolute URL with scheme HTTP or HTTPS, as the WHATWG URL parser reads it. */
export function isWebLink(url: string): boolean {
  try {
    const { protocol } = new URL(url);
    return protocol === "http:" || protocol === "https:";
  } catch {
    return false;
  }
}

/** A link holds a web address; a note may hold any text there. */
export function isConsistentResource(resource: { type: string; url: string }): boolean {
  return resource.type !== "link" || isWebLink(resource.url);
}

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
  .refine(isConsistentResource, "Link inválido");

/** Whether instant a is earlier than instant b, as time values. */
function isEarlier(a: string, b: string): boolean {
  // The texts the system writes (UTC, milliseconds) compare as plain text, which is quicker.
  if (a.length === 24 && b.length === 24 && a.endsWith("Z") && b.endsWith("Z")) return a < b;
  return instantTime(a) < instantTime(b);
}

/** A session ends no earlier than it starts, and its day buckets add up to its duration. */
export function isConsistentSession(session: {
  startedAt: string;
  endedAt: string;
  durationMs: number;
  dayBuckets: Record<string, number>;
}): boolean {
  return (
    !isEarlier(session.endedAt, session.startedAt) &&
    Math.abs(sumBuckets(session.dayBuckets) - session.durationMs) < 1
  );
}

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
  .refine(isConsistentSession, "Sessão inconsistente");
