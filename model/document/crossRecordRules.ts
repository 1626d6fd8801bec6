import { dayKeyOf } from "../calendar/dayKey";
import type { CurriculumNode, StudySession, Workspace } from "./types";

const RECORD_ARRAYS = ["subjects", "nodes", "tasks", "resources", "sessions"] as const;

function firstDuplicateArray(workspace: Workspace): string | null {
  for (const name of RECORD_ARRAYS) {
    const ids = new Set<string>();
    for (const record of workspace[name]) {
      if (ids.has(record.id)) return name;
      ids.add(record.id);
    }
  }
  return null;
}

function referencesMissingSubject(workspace: Workspace): boolean {
  const subjectIds = new Set(workspace.subjects.map((subject) => subject.id));
  const missing = (subjectId: string | null) => subjectId !== null && !subjectIds.has(subjectId);
  return (
    workspace.nodes.some((node) => missing(node.subjectId)) ||
    workspace.tasks.some((task) => missing(task.subjectId)) ||
    workspace.resources.some((resource) => missing(resource.subjectId)) ||
    workspace.sessions.some((session) => missing(session.subjectId)) ||
    missing(workspace.timer.subjectId)
  );
}

function hasInvalidHierarchy(nodes: readonly CurriculumNode[]): boolean {
  const byId = new Map(nodes.map((node) => [node.id, node]));
  return nodes.some((node) => {
    if (node.parentId === null) return false;
    const parent = byId.get(node.parentId);
    return (
      parent === undefined ||
      parent === node ||
      parent.id === node.id ||
      parent.parentId !== null ||
      parent.subjectId !== node.subjectId
    );
  });
}

function bucketsOutsideSession(session: StudySession): boolean {
  const keys = Object.keys(session.dayBuckets);
  if (keys.length === 0) return false;
  const firstDay = dayKeyOf(session.startedAt);
  const lastDay = dayKeyOf(session.endedAt);
  return keys.some((day) => day < firstDay || day > lastDay);
}

function timerDisagreesWithHistory(workspace: Workspace): boolean {
  const { timer } = workspace;
  if (timer.phase !== "focus" || timer.elapsedMs <= 0) return false;
  const session = workspace.sessions.find((candidate) => candidate.id === timer.phaseId);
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
  const duplicated = firstDuplicateArray(workspace);
  if (duplicated !== null) return `IDs duplicados em ${duplicated}`;
  if (referencesMissingSubject(workspace)) return "Referência a disciplina inexistente";
  if (hasInvalidHierarchy(workspace.nodes)) return "Hierarquia curricular inválida";
  if (workspace.sessions.some(bucketsOutsideSession)) {
    return "Data de estudo fora do intervalo registrado";
  }
  if (timerDisagreesWithHistory(workspace)) return "Cronômetro e histórico divergentes";
  return null;
}
