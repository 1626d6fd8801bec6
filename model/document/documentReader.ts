import {
  RESOURCE_TYPES,
  SUBJECT_COLORS,
  TASK_KINDS,
  TASK_PRIORITIES,
  TASK_STATUSES,
} from "./enums";
import {
  hasMembersInOrder,
  hasOnlyMembers,
  isCount,
  isIdentifier,
  isIdentifierOrNull,
  isInstantText,
  isObject,
  isOneOf,
  isTextList,
  trimmedTitle,
} from "./readerChecks";
import { consistentSession, consistentTask, isWebLink } from "./recordRules";
import { readSettings } from "./settingsReader";
import { readTimer } from "./timerReader";
import type { CurriculumNode, Resource, StudySession, Subject, Task, Workspace } from "./types";
import { isCalendarDay, isDayBuckets, isDuration } from "./valueForms";

// The workspace document read by hand, with exactly the rules of the schemas in records.ts,
// settings.ts and timerState.ts (the tests hold each reader to its schema's results). The record
// lists hold nearly all of the document, tens of thousands of records: read by hand, several
// times quicker than by the schemas and without generated code, which the desktop page's content
// policy does not allow. The settings and the timer are read by hand too (settingsReader.ts,
// timerReader.ts), so that opening the workspace needs no schema at all. Each reader gives its
// value as the schema would (members in the schema's order, titles trimmed), or null.

const isSubjectColor = isOneOf(SUBJECT_COLORS);
const isTaskPriority = isOneOf(TASK_PRIORITIES);
const isTaskStatus = isOneOf(TASK_STATUSES);
const isTaskKind = isOneOf(TASK_KINDS);
const isResourceType = isOneOf(RESOURCE_TYPES);

const SUBJECT_ORDER = ["id", "title", "description", "color", "createdAt"];
const SUBJECT_MEMBERS = new Set(SUBJECT_ORDER);

function readSubject(value: unknown): Subject | null {
  if (!isObject(value)) return null;
  const inOrder = hasMembersInOrder(value, SUBJECT_ORDER);
  if (!inOrder && !hasOnlyMembers(value, SUBJECT_MEMBERS)) return null;
  const { id, description, color, createdAt } = value;
  const title = trimmedTitle(value.title);
  if (!isIdentifier(id) || title === null || typeof description !== "string") return null;
  if (!isSubjectColor(color) || !isInstantText(createdAt)) return null;
  if (inOrder && title === value.title) return value as unknown as Subject;
  return { id, title, description, color, createdAt };
}

const NODE_ORDER = ["id", "subjectId", "parentId", "title", "completed"];
const NODE_MEMBERS = new Set(NODE_ORDER);

function readNode(value: unknown): CurriculumNode | null {
  if (!isObject(value)) return null;
  const inOrder = hasMembersInOrder(value, NODE_ORDER);
  if (!inOrder && !hasOnlyMembers(value, NODE_MEMBERS)) return null;
  const { id, subjectId, parentId, completed } = value;
  const title = trimmedTitle(value.title);
  if (!isIdentifier(id) || !isIdentifier(subjectId) || !isIdentifierOrNull(parentId)) return null;
  if (title === null || typeof completed !== "boolean") return null;
  if (inOrder && title === value.title) return value as unknown as CurriculumNode;
  return { id, subjectId, parentId, title, completed };
}

const TASK_ORDER = [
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
];
const TASK_ORDER_ON_BOARD = [...TASK_ORDER, "boardOrder"];
const TASK_MEMBERS = new Set(TASK_ORDER_ON_BOARD);

function readTask(value: unknown): Task | null {
  if (!isObject(value)) return null;
  // A member present as undefined is dropped from the copy, so such a task is never kept as is.
  const order = value.boardOrder === undefined ? TASK_ORDER : TASK_ORDER_ON_BOARD;
  const inOrder = hasMembersInOrder(value, order);
  if (!inOrder && !hasOnlyMembers(value, TASK_MEMBERS)) return null;
  const { id, description, subjectId, priority, status, dueDate, kind } = value;
  const { tags, completedAt, createdAt, boardOrder } = value;
  const title = trimmedTitle(value.title);
  if (!isIdentifier(id) || title === null || typeof description !== "string") return null;
  if (!isIdentifierOrNull(subjectId) || !isTaskPriority(priority) || !isTaskStatus(status)) {
    return null;
  }
  if (dueDate !== null && !(typeof dueDate === "string" && isCalendarDay(dueDate))) return null;
  if (!isTextList(tags) || !isTaskKind(kind) || !isInstantText(createdAt)) return null;
  if (completedAt !== null && !isInstantText(completedAt)) return null;
  if (boardOrder !== undefined && !isCount(boardOrder)) return null;
  let task = value as unknown as Task;
  if (!inOrder || title !== value.title) {
    task = {
      id,
      title,
      description,
      subjectId,
      priority,
      status,
      dueDate,
      tags: tags.slice(),
      kind,
      completedAt,
      createdAt,
    };
    if (boardOrder !== undefined) task.boardOrder = boardOrder;
  }
  return consistentTask(task) ? task : null;
}

const RESOURCE_ORDER = [
  "id",
  "type",
  "title",
  "content",
  "url",
  "subjectId",
  "createdAt",
  "updatedAt",
];
const RESOURCE_MEMBERS = new Set(RESOURCE_ORDER);

function readResource(value: unknown): Resource | null {
  if (!isObject(value)) return null;
  const inOrder = hasMembersInOrder(value, RESOURCE_ORDER);
  if (!inOrder && !hasOnlyMembers(value, RESOURCE_MEMBERS)) return null;
  const { id, type, content, url, subjectId, createdAt, updatedAt } = value;
  const title = trimmedTitle(value.title);
  if (!isIdentifier(id) || !isResourceType(type) || title === null) return null;
  if (typeof content !== "string" || typeof url !== "string") return null;
  if (!isIdentifierOrNull(subjectId) || !isInstantText(createdAt) || !isInstantText(updatedAt)) {
    return null;
  }
  if (type === "link" && !isWebLink(url)) return null;
  if (inOrder && title === value.title) return value as unknown as Resource;
  return { id, type, title, content, url, subjectId, createdAt, updatedAt };
}

const SESSION_ORDER = [
  "id",
  "subjectId",
  "subjectTitle",
  "startedAt",
  "endedAt",
  "durationMs",
  "dayBuckets",
];
const SESSION_MEMBERS = new Set(SESSION_ORDER);

function readSession(value: unknown): StudySession | null {
  if (!isObject(value)) return null;
  const inOrder = hasMembersInOrder(value, SESSION_ORDER);
  if (!inOrder && !hasOnlyMembers(value, SESSION_MEMBERS)) return null;
  const { id, subjectId, subjectTitle, startedAt, endedAt, durationMs, dayBuckets } = value;
  if (!isIdentifier(id) || !isIdentifierOrNull(subjectId) || typeof subjectTitle !== "string") {
    return null;
  }
  if (!isInstantText(startedAt) || !isInstantText(endedAt) || !isDuration(durationMs)) return null;
  if (!isDayBuckets(dayBuckets)) return null;
  const session = inOrder
    ? (value as unknown as StudySession)
    : { id, subjectId, subjectTitle, startedAt, endedAt, durationMs, dayBuckets };
  return consistentSession(session) ? session : null;
}

function listOf<T>(read: (value: unknown) => T | null): (value: unknown) => T[] | null {
  return (value) => {
    if (!Array.isArray(value)) return null;
    const records: T[] = new Array<T>(value.length);
    for (let index = 0; index < value.length; index += 1) {
      const record = read(value[index]);
      if (record === null) return null;
      records[index] = record;
    }
    return records;
  };
}

const readSubjects = listOf(readSubject);
const readNodes = listOf(readNode);
const readTasks = listOf(readTask);
const readResources = listOf(readResource);
const readSessions = listOf(readSession);

const WORKSPACE_MEMBERS = new Set([
  "version",
  "revision",
  "subjects",
  "nodes",
  "tasks",
  "resources",
  "sessions",
  "settings",
  "timer",
]);

/** The document as workspaceRecordsSchema gives it, or null where the schema fails. */
export function readWorkspaceRecords(value: unknown): Workspace | null {
  if (!isObject(value) || !hasOnlyMembers(value, WORKSPACE_MEMBERS)) return null;
  const { revision } = value;
  if (value.version !== 1 || !isCount(revision)) return null;
  const subjects = readSubjects(value.subjects);
  const nodes = subjects && readNodes(value.nodes);
  const tasks = nodes && readTasks(value.tasks);
  const resources = tasks && readResources(value.resources);
  const sessions = resources && readSessions(value.sessions);
  if (!sessions) return null;
  const settings = readSettings(value.settings);
  const timer = settings && readTimer(value.timer);
  if (!timer) return null;
  return {
    version: 1,
    revision,
    subjects: subjects!,
    nodes: nodes!,
    tasks: tasks!,
    resources: resources!,
    sessions,
    settings: settings!,
    timer,
  };
}
