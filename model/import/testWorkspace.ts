import { createEmptyWorkspace, type Subject, type Workspace } from "../document";
import { T0, task } from "../testing/workspaceFixture";

export const CREATED_AT = T0;

export function subjectRecord(id: string, title: string, extra: Partial<Subject> = {}): Subject {
  return { id, title, description: "", color: "slate", createdAt: CREATED_AT, ...extra };
}

/** A task record; the same builder as the other model tests use. */
export const taskRecord = task;

export function workspaceWith(records: Partial<Workspace>): Workspace {
  return { ...createEmptyWorkspace(), revision: 3, ...records };
}

/** Identifiers "id-1", "id-2", ... in call order. */
export function sequentialIds(prefix = "id"): () => string {
  let count = 0;
  return () => `${prefix}-${++count}`;
}
