// The workspace document read by hand, with exactly the rules and the output of
// workspaceRecordsSchema (records.ts, settings.ts, timerState.ts). The schemas stay the
// declarative statement of the rules and the reference this reader is tested against
// (readWorkspace.test.ts). The reader exists for speed: every start and every restore reads
// thousands of records, and zod's generic walk over them is several times slower, above all in
// the desktop page, whose content security policy lets zod compile no code of its own.
import {
  DASHBOARD_BLOCKS,
  GUIDE_STATUSES,
  RESOURCE_TYPES,
  SUBJECT_COLORS,
  TASK_KINDS,
  TASK_PRIORITIES,
  TASK_STATUSES,
  THEMES,
  TIMER_PHASES,
  TIMER_STATUSES,
} from "./enums";
import { isConsistentResource, isConsistentSession, isConsistentTask } from "./records";
import { isCompleteDashboardLayout } from "./settings";
import { isConsistentTimer } from "./timerState";
import type {
  CurriculumNode,
  DashboardLayout,
  Resource,
  Settings,
  StudySession,
  Subject,
  Task,
  TimerState,
  Workspace,
} from "./types";
import { isCalendarDay, isDayBuckets, isInstant, MAX_DURATION_MS } from "./valueForms";

class Invalid extends Error {}

function invalid(): never {
  throw new Invalid();
}

type Fields = Record<string, unknown>;

/**
 * The object's fields when it is a non-array object whose enumerable keys (inherited ones too,
 * as zod counts them) are all among `keys`.
 */
function fieldsOf(value: unknown, keys: ReadonlySet<string>): Fields {
  if (typeof value !== "object" || value === null || Array.isArray(value)) invalid();
  for (const key in value) if (!keys.has(key)) invalid();
  return value as Fields;
}

const keySet = (...keys: string[]): ReadonlySet<string> => new Set(keys);

function text(value: unknown): string {
  return typeof value === "string" ? value : invalid();
}

function identifier(value: unknown): string {
  return typeof value === "string" && value.length > 0 ? value : invalid();
}

function nullableIdentifier(value: unknown): string | null {
  return value === null ? null : identifier(value);
}

function title(value: unknown): string {
  const trimmed = text(value).trim();
  return trimmed.length > 0 ? trimmed : invalid();
}

function oneOf<T extends string>(choices: readonly T[], value: unknown): T {
  return choices.includes(value as T) ? (value as T) : invalid();
}

function flag(value: unknown): boolean {
  return typeof value === "boolean" ? value : invalid();
}

function instant(value: unknown): string {
  return typeof value === "string" && isInstant(value) ? value : invalid();
}

function nullableInstant(value: unknown): string | null {
  return value === null ? null : instant(value);
}

function nullableDay(value: unknown): string | null {
  if (value === null) return null;
  return typeof value === "string" && isCalendarDay(value) ? value : invalid();
}

function duration(value: unknown): number {
  return typeof value === "number" && value >= 0 && value <= MAX_DURATION_MS ? value : invalid();
}

function safeCount(value: unknown): number {
  return Number.isSafeInteger(value) && (value as number) >= 0 ? (value as number) : invalid();
}

function phaseLength(value: unknown): number {
  return Number.isSafeInteger(value) && (value as number) >= 1000 ? (value as number) : invalid();
}

function dayBuckets(value: unknown): Record<string, number> {
  return isDayBuckets(value) ? value : invalid();
}

function listOf<T>(value: unknown, read: (item: unknown) => T): T[] {
  if (!Array.isArray(value)) invalid();
  const items = new Array<T>(value.length);
  for (let index = 0; index < value.length; index += 1) items[index] = read(value[index]);
  return items;
}

function checked<T>(value: T, rule: (value: T) => boolean): T {
  return rule(value) ? value : invalid();
}

const SUBJECT_KEYS = keySet("id", "title", "description", "color", "createdAt");

function subject(value: unknown): Subject {
  const f = fieldsOf(value, SUBJECT_KEYS);
  return {
    id: identifier(f.id),
    title: title(f.title),
    description: text(f.description),
    color: oneOf(SUBJECT_COLORS, f.color),
    createdAt: instant(f.createdAt),
  };
}

const NODE_KEYS = keySet("id", "subjectId", "parentId", "title", "completed");

function curriculumNode(value: unknown): CurriculumNode {
  const f = fieldsOf(value, NODE_KEYS);
  return {
    id: identifier(f.id),
    subjectId: identifier(f.subjectId),
    parentId: nullableIdentifier(f.parentId),
    title: title(f.title),
    completed: flag(f.completed),
  };
}

const TASK_KEYS = keySet(
  "id",
  "title",
  "description",
  "subjectId",
  "priority",
  "status",
  "dueDate",
  "tags",
  "kind",
  "completedAt",
  "createdAt",
  "boardOrder",
);

function task(value: unknown): Task {
  const f = fieldsOf(value, TASK_KEYS);
  const read: Task = {
    id: identifier(f.id),
    title: title(f.title),
    description: text(f.description),
    subjectId: nullableIdentifier(f.subjectId),
    priority: oneOf(TASK_PRIORITIES, f.priority),
    status: oneOf(TASK_STATUSES, f.status),
    dueDate: nullableDay(f.dueDate),
    tags: listOf(f.tags, text),
    kind: oneOf(TASK_KINDS, f.kind),
    completedAt: nullableInstant(f.completedAt),
    createdAt: instant(f.createdAt),
  };
  // An optional member given as undefined stays, as undefined.
  if ("boardOrder" in f) {
    read.boardOrder = f.boardOrder === undefined ? undefined : safeCount(f.boardOrder);
  }
  return checked(read, isConsistentTask);
}

const RESOURCE_KEYS = keySet(
  "id",
  "type",
  "title",
  "content",
  "url",
  "subjectId",
  "createdAt",
  "updatedAt",
);

function resource(value: unknown): Resource {
  const f = fieldsOf(value, RESOURCE_KEYS);
  return checked(
    {
      id: identifier(f.id),
      type: oneOf(RESOURCE_TYPES, f.type),
      title: title(f.title),
      content: text(f.content),
      url: text(f.url),
      subjectId: nullableIdentifier(f.subjectId),
      createdAt: instant(f.createdAt),
      updatedAt: instant(f.updatedAt),
    },
    isConsistentResource,
  );
}

const SESSION_KEYS = keySet(
  "id",
  "subjectId",
  "subjectTitle",
  "startedAt",
  "endedAt",
  "durationMs",
  "dayBuckets",
);

function studySession(value: unknown): StudySession {
  const f = fieldsOf(value, SESSION_KEYS);
  return checked(
    {
      id: identifier(f.id),
      subjectId: nullableIdentifier(f.subjectId),
      subjectTitle: text(f.subjectTitle),
      startedAt: instant(f.startedAt),
      endedAt: instant(f.endedAt),
      durationMs: duration(f.durationMs),
      dayBuckets: dayBuckets(f.dayBuckets),
    },
    isConsistentSession,
  );
}

const LAYOUT_KEYS = keySet("primary", "secondary");

function dashboardLayout(value: unknown): DashboardLayout {
  const f = fieldsOf(value, LAYOUT_KEYS);
  const block = (item: unknown) => oneOf(DASHBOARD_BLOCKS, item);
  return checked(
    { primary: listOf(f.primary, block), secondary: listOf(f.secondary, block) },
    (layout) => isCompleteDashboardLayout(layout.primary, layout.secondary),
  );
}

const NOTIFICATION_KEYS = keySet("intervals", "tasks");
const GUIDE_KEYS = keySet("version", "status");
const SETTINGS_KEYS = keySet(
  "theme",
  "focusDurationMs",
  "breakDurationMs",
  "dashboardLayout",
  "notifications",
  "guide",
);

/** An optional member: absent stays absent, undefined stays undefined, else it is read. */
function optional<T>(
  fields: Fields,
  key: string,
  read: (value: unknown) => T,
  into: Record<string, unknown>,
): void {
  if (!(key in fields)) return;
  const value = fields[key];
  into[key] = value === undefined ? undefined : read(value);
}

function settings(value: unknown): Settings {
  const f = fieldsOf(value, SETTINGS_KEYS);
  const read: Settings = {
    theme: oneOf(THEMES, f.theme),
    focusDurationMs: phaseLength(f.focusDurationMs),
    breakDurationMs: phaseLength(f.breakDurationMs),
  };
  const into = read as unknown as Record<string, unknown>;
  optional(f, "dashboardLayout", dashboardLayout, into);
  optional(
    f,
    "notifications",
    (item) => {
      const n = fieldsOf(item, NOTIFICATION_KEYS);
      return { intervals: flag(n.intervals), tasks: flag(n.tasks) };
    },
    into,
  );
  optional(
    f,
    "guide",
    (item) => {
      const g = fieldsOf(item, GUIDE_KEYS);
      return { version: g.version === 1 ? 1 : invalid(), status: oneOf(GUIDE_STATUSES, g.status) };
    },
    into,
  );
  return read;
}

const TIMER_KEYS = keySet(
  "phase",
  "status",
  "phaseId",
  "subjectId",
  "subjectTitle",
  "durationMs",
  "elapsedMs",
  "startedAt",
  "dayBuckets",
  "ownerId",
);

function timerState(value: unknown): TimerState {
  const f = fieldsOf(value, TIMER_KEYS);
  return checked(
    {
      phase: oneOf(TIMER_PHASES, f.phase),
      status: oneOf(TIMER_STATUSES, f.status),
      phaseId: nullableIdentifier(f.phaseId),
      subjectId: nullableIdentifier(f.subjectId),
      subjectTitle: text(f.subjectTitle),
      durationMs: phaseLength(f.durationMs),
      elapsedMs: duration(f.elapsedMs),
      startedAt: nullableInstant(f.startedAt),
      dayBuckets: dayBuckets(f.dayBuckets),
      ownerId: nullableIdentifier(f.ownerId),
    },
    isConsistentTimer,
  );
}

const WORKSPACE_KEYS = keySet(
  "version",
  "revision",
  "subjects",
  "nodes",
  "tasks",
  "resources",
  "sessions",
  "settings",
  "timer",
);

/**
 * The document's records, checked and normalised (titles trimmed) as workspaceRecordsSchema
 * does, in new objects with the schema's member order; null when any rule fails. Day bucket maps
 * are taken as they are. The rules across records are not checked here.
 */
export function readWorkspaceRecords(value: unknown): Workspace | null {
  try {
    const f = fieldsOf(value, WORKSPACE_KEYS);
    return {
      version: f.version === 1 ? 1 : invalid(),
      revision: safeCount(f.revision),
      subjects: listOf(f.subjects, subject),
      nodes: listOf(f.nodes, curriculumNode),
      tasks: listOf(f.tasks, task),
      resources: listOf(f.resources, resource),
      sessions: listOf(f.sessions, studySession),
      settings: settings(f.settings),
      timer: timerState(f.timer),
    };
  } catch (reason) {
    if (reason instanceof Invalid) return null;
    throw reason;
  }
}
