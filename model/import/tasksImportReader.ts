import { TASK_KINDS, TASK_PRIORITIES, TASK_STATUSES, isCalendarDay } from "../document";
import type { ImportTask, TasksImport } from "./importFileSchema";
import { isPlainObject } from "./plainObject";

// A tasks file holds thousands of tasks. A valid one is read here by hand with exactly the rules
// of the tasks import schema (the tests hold the two to the same results), several times quicker
// than the schema; anything this reader does not accept goes to the schema, which also words
// every problem for the learner.

type Input = Record<string, unknown>;

const FILE_MEMBERS = new Set(["version", "type", "tasks"]);
const TASK_MEMBERS = new Set([
  "title",
  "description",
  "subject",
  "priority",
  "status",
  "dueDate",
  "tags",
  "kind",
]);
const PRIORITIES = new Set<unknown>(TASK_PRIORITIES);
const STATUSES = new Set<unknown>(TASK_STATUSES);
const KINDS = new Set<unknown>(TASK_KINDS);
const DAY_FORM = /^\d{4}-\d{2}-\d{2}$/;
const MAX_TAGS = 12;

/** Only the named members (inherited ones too, as the schema sees them), none undefined. */
function hasOnlyMembers(value: Input, members: ReadonlySet<string>): boolean {
  for (const key in value) {
    if (!members.has(key) || value[key] === undefined) return false;
  }
  return true;
}

/** The text trimmed when it is a text of 1 to `max` characters once trimmed, else null. */
function trimmedText(value: unknown, max: number): string | null {
  if (typeof value !== "string") return null;
  const text = value.trim();
  return text.length >= 1 && text.length <= max ? text : null;
}

function trimmedTags(value: unknown): string[] | null {
  if (!Array.isArray(value) || value.length > MAX_TAGS) return null;
  const tags: string[] = [];
  for (const tag of value) {
    if (typeof tag !== "string") return null;
    const trimmed = tag.trim();
    if (trimmed.length === 0) return null;
    tags.push(trimmed);
  }
  return tags;
}

function readTask(value: unknown): ImportTask | null {
  if (!isPlainObject(value) || !hasOnlyMembers(value, TASK_MEMBERS)) return null;
  const title = trimmedText(value.title, 180);
  if (title === null) return null;
  const task: ImportTask = { title };
  const { description, subject, priority, status, dueDate, tags, kind } = value;
  if (description !== undefined) {
    if (typeof description !== "string" || description.length > 4000) return null;
    task.description = description;
  }
  if (subject !== undefined) {
    const name = subject === null ? null : trimmedText(subject, 120);
    if (name === null && subject !== null) return null;
    task.subject = name;
  }
  if (priority !== undefined) {
    if (!PRIORITIES.has(priority)) return null;
    task.priority = priority as ImportTask["priority"];
  }
  if (status !== undefined) {
    if (!STATUSES.has(status)) return null;
    task.status = status as ImportTask["status"];
  }
  if (dueDate !== undefined) {
    if (dueDate !== null && !(typeof dueDate === "string" && isDueDate(dueDate))) return null;
    task.dueDate = dueDate;
  }
  if (tags !== undefined) {
    const trimmed = trimmedTags(tags);
    if (trimmed === null) return null;
    task.tags = trimmed;
  }
  if (kind !== undefined) {
    if (!KINDS.has(kind)) return null;
    task.kind = kind as ImportTask["kind"];
  }
  return task;
}

function isDueDate(text: string): boolean {
  return DAY_FORM.test(text) && isCalendarDay(text);
}

/** The file as the tasks import schema gives it, or null: then the schema must judge it. */
export function readTasksImport(value: unknown): TasksImport | null {
  if (!isPlainObject(value) || !hasOnlyMembers(value, FILE_MEMBERS)) return null;
  if (value.version !== 1 || value.type !== "tasks" || !Array.isArray(value.tasks)) return null;
  if (value.tasks.length === 0) return null;
  const tasks: ImportTask[] = new Array<ImportTask>(value.tasks.length);
  for (let index = 0; index < value.tasks.length; index += 1) {
    const task = readTask(value.tasks[index]);
    if (task === null) return null;
    tasks[index] = task;
  }
  return { version: 1, type: "tasks", tasks };
}
