import type { ActionHandler } from "./types";
import { checkTitle, isCreation } from "./checks";
import { refuse } from "./refusal";

export const saveSubject: ActionHandler<"subject.save"> = (workspace, action, { now, newId }) => {
  const { description, color } = action.subject;
  const title = checkTitle(action.subject.title);
  if (isCreation(action.id)) {
    const subject = { id: newId(), title, description, color, createdAt: now };
    return { subjects: [...workspace.subjects, subject] };
  }
  const id = action.id;
  if (!workspace.subjects.some((subject) => subject.id === id)) {
    refuse("Esta disciplina foi removida.");
  }
  return {
    subjects: workspace.subjects.map((subject) =>
      subject.id === id ? { ...subject, title, description, color } : subject,
    ),
  };
};

/** Removes the subject and its curriculum; other records that named it lose the reference. */
export const deleteSubject: ActionHandler<"subject.delete"> = (workspace, { id }) => {
  const detach = <T extends { subjectId: string | null }>(record: T): T =>
    record.subjectId === id ? { ...record, subjectId: null } : record;
  return {
    subjects: workspace.subjects.filter((subject) => subject.id !== id),
    nodes: workspace.nodes.filter((node) => node.subjectId !== id),
    tasks: workspace.tasks.map(detach),
    resources: workspace.resources.map(detach),
    sessions: workspace.sessions.map(detach),
    timer: detach(workspace.timer),
  };
};
