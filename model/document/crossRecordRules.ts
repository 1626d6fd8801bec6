import { dayKeyOf } from "../calendar/dayKey";
import type { CurriculumNode, StudySession, Workspace } from "./types";

/** The records of an array by id, or null when an id is used twice. */
function indexById<T extends { id: string }>(records: readonly T[]): Map<string, T> | null {
  const byId = new Map<string, T>();
  for (const record of records) {
    if (byId.has(record.id)) return null;
    byId.set(record.id, record);
  }
  return byId;
}

function hasDuplicateIds(records: readonly { id: string }[]): boolean {
  const ids = new Set<string>();
  for (const record of records) {
    if (ids.has(record.id)) return true;
    ids.add(record.id);
  }
  return false;
}

function referencesMissingSubject(workspace: Workspace, subjectIds: Set<string>): boolean {
  const missing = (record: { subjectId: string | null }) =>
    record.subjectId !== null && !subjectIds.has(record.subjectId);
  return (
    workspace.nodes.some(missing) ||
    workspace.tasks.some(missing) ||
    workspace.resources.some(missing) ||
    workspace.sessions.some(missing) ||
    missing(workspace.timer)
  );
}

function hasInvalidHierarchy(nodesById: Map<string, CurriculumNode>): boolean {
  for (const node of nodesById.values()) {
    if (node.parentId === null) continue;
    const parent = nodesById.get(node.parentId);
    if (
      parent === undefined ||
      parent.id === node.id ||
      parent.parentId !== null ||
      parent.subjectId !== node.subjectId
    ) {
      return true;
    }
  }
  return false;
}

function bucketsOutsideSession(session: StudySession): boolean {
  let firstDay: string | undefined;
  let lastDay: string | undefined;
  for (const day in session.dayBuckets) {
    firstDay ??= dayKeyOf(session.startedAt);
    if (day < firstDay) return true;
    // Most sessions lie within one day; the end's day is needed only for later keys.
    if (day > firstDay && day > (lastDay ??= dayKeyOf(session.endedAt))) return true;
  }
  return false;
}

function timerDisagreesWithHistory(workspace: Workspace): boolean {
  const { timer } = workspace;
  if (timer.phase !== "focus" || timer.elapsedMs <= 0) return false;
  const session = workspace.sessions.findLast((candidate) => candidate.id === timer.phaseId);
  if (session === undefined) return true;
  if (Math.abs(session.durationMs - timer.elapsedMs) >= 1) return true;
  if (session.startedAt !== timer.startedAt) return true;
  const days = new Set([...Object.keys(session.dayBuckets), ...Object.keys(timer.dayBuckets)]);
  for (const day of days) {
    if (Math.abs((session.dayBuckets[day] ?? 0) - (timer.dayBuckets[day] ?? 0)) >= 1) return true;
  }
  return false;
}

/**
 * The diagnostic label of the first rule across records that the document breaks, or null when
 * it keeps them all. The records themselves must already be valid.
 */
export function findCrossRecordProblem(workspace: Workspace): string | null {
  const subjectIds = new Set<string>();
  for (const subject of workspace.subjects) {
    if (subjectIds.has(subject.id)) return "IDs duplicados em subjects";
    subjectIds.add(subject.id);
  }
  const nodesById = indexById(workspace.nodes);
  if (nodesById === null) return "IDs duplicados em nodes";
  for (const name of ["tasks", "resources", "sessions"] as const) {
    if (hasDuplicateIds(workspace[name])) return `IDs duplicados em ${name}`;
  }
  if (referencesMissingSubject(workspace, subjectIds)) return "Referência a disciplina inexistente";
  if (hasInvalidHierarchy(nodesById)) return "Hierarquia curricular inválida";
  if (workspace.sessions.some(bucketsOutsideSession)) {
    return "Data de estudo fora do intervalo registrado";
  }
  if (timerDisagreesWithHistory(workspace)) return "Cronômetro e histórico divergentes";
  return null;
}
