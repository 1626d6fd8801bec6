import { createEmptyWorkspace, type Subject, type Task, type Workspace } from "../document";

export const CREATED_AT = "2024-05-06T12:00:00.000Z";

export function subjectRecord(id: string, title: string, extra: Partial<Subject> = {}): Subject {
  return { id, title, description: "", color: "slate", createdAt: CREATED_AT, ...extra };
}

export function taskRecord(id: string, extra: Partial<Task> = {}): Task {
  const status = extra.status ?? "todo";
  return {
    id,
    title: `Tarefa ${id}`,
    description: "",
    subjectId: null,
    priority: "medium",
    status,
    dueDate: null,
    tags: [],
    kind: "task",
    completedAt: status === "done" ? CREATED_AT : null,
    createdAt: CREATED_AT,
    ...extra,
  };
}

export function workspaceWith(records: Partial<Workspace>): Workspace {
  return { ...createEmptyWorkspace(), revision: 3, ...records };
}

/** Identifiers "id-1", "id-2", ... in call order. */
export function sequentialIds(prefix = "id"): () => string {
  let count = 0;
  return () => `${prefix}-${++count}`;
}
