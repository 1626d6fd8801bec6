import type { Task, TaskDraft, TaskKind, TaskPriority, TaskStatus } from "../../../model";
import { MAX_TAGS, tagsFromText } from "./taskTags";

/** The task form's values while it is open; `tagText` is the tags as typed. */
export interface TaskFormValues {
  id?: string;
  title: string;
  description: string;
  subjectId: string | null;
  priority: TaskPriority;
  status: TaskStatus;
  dueDate: string;
  kind: TaskKind;
  tagText: string;
}

export function newTaskForm(subjectId: string | null): TaskFormValues {
  return {
    title: "",
    description: "",
    subjectId,
    priority: "medium",
    status: "todo",
    dueDate: "",
    kind: "task",
    tagText: "",
  };
}

export function editTaskForm(task: Task): TaskFormValues {
  return {
    id: task.id,
    title: task.title,
    description: task.description,
    subjectId: task.subjectId,
    priority: task.priority,
    status: task.status,
    dueDate: task.dueDate ?? "",
    kind: task.kind,
    tagText: task.tags.join(", "),
  };
}

export const TITLE_MISSING = "Informe o título da tarefa.";
export const TOO_MANY_TAGS = "Use até 12 etiquetas por tarefa.";
export const DUE_INCOMPLETE = "Complete a data do prazo (dd/mm/aaaa) ou apague-a.";

export type DraftResult = { draft: TaskDraft } | { error: string };

/** The draft to save, or the message that keeps the form open. */
export function draftFromForm(values: TaskFormValues): DraftResult {
  const title = values.title.trim();
  if (title === "") return { error: TITLE_MISSING };
  const tags = tagsFromText(values.tagText);
  if (tags.length > MAX_TAGS) return { error: TOO_MANY_TAGS };
  return {
    draft: {
      title,
      description: values.description.trim(),
      subjectId: values.subjectId,
      priority: values.priority,
      status: values.status,
      dueDate: values.dueDate === "" ? null : values.dueDate,
      tags,
      kind: values.kind,
    },
  };
}
