import type { Task } from "../document/types";
import type { ActionHandler } from "./types";
import { placeOnBoard } from "./board";
import { checkSubject, checkTitle, isCreation } from "./checks";
import { refuse } from "./refusal";

/** Trimmed tags without empty ones and without repeats (the first occurrence keeps its place). */
export function cleanTags(tags: readonly string[]): string[] {
  const cleaned = new Set<string>();
  for (const tag of tags) {
    const trimmed = tag.trim();
    if (trimmed !== "") cleaned.add(trimmed);
  }
  return [...cleaned];
}

export const saveTask: ActionHandler<"task.save"> = (workspace, action, { now, newId }) => {
  const draft = action.task;
  checkSubject(workspace, draft.subjectId);
  const stored = isCreation(action.id)
    ? undefined
    : (workspace.tasks.find((task) => task.id === action.id) ??
      refuse("Esta tarefa foi removida."));
  const title = checkTitle(draft.title);
  const fields = {
    title,
    description: draft.description,
    subjectId: draft.subjectId,
    priority: draft.priority,
    dueDate: draft.dueDate,
    tags: cleanTags(draft.tags),
    kind: draft.kind,
  };

  if (stored === undefined) {
    const task: Task = {
      id: newId(),
      ...fields,
      status: draft.status,
      completedAt: draft.status === "done" ? now : null,
      createdAt: now,
    };
    return { tasks: placeOnBoard([...workspace.tasks, task], task.id, task.status, null, now) };
  }

  const updated: Task = { ...stored, ...fields };
  const tasks = workspace.tasks.map((task) => (task === stored ? updated : task));
  if (draft.status === stored.status) return { tasks };
  return { tasks: placeOnBoard(tasks, stored.id, draft.status, null, now) };
};

export const setTaskStatus: ActionHandler<"task.status"> = (workspace, { id, status }, { now }) => {
  const task = workspace.tasks.find((candidate) => candidate.id === id);
  if (task === undefined || task.status === status) return null;
  return { tasks: placeOnBoard(workspace.tasks, id, status, null, now) };
};

export const moveTask: ActionHandler<"task.move"> = (workspace, action, { now }) => {
  const { id, status, beforeId } = action;
  if (beforeId === id || !workspace.tasks.some((task) => task.id === id)) return null;
  return { tasks: placeOnBoard(workspace.tasks, id, status, beforeId, now) };
};

/** Removes the task; the others keep their board numbers, gaps included. */
export const deleteTask: ActionHandler<"task.delete"> = (workspace, { id }) => ({
  tasks: workspace.tasks.filter((task) => task.id !== id),
});
