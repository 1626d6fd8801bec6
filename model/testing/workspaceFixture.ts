import { createEmptyWorkspace } from "../document/defaults";
import type {
  CurriculumNode,
  Resource,
  StudySession,
  Subject,
  Task,
  Workspace,
} from "../document/types";

export const T0 = "2024-05-06T12:00:00.000Z";
export const T1 = "2024-05-07T09:30:00.000Z";

export function subject(id: string, title = id, extra: Partial<Subject> = {}): Subject {
  return { id, title, description: "", color: "forest", createdAt: T0, ...extra };
}

export function node(
  id: string,
  subjectId: string,
  parentId: string | null = null,
  completed = false,
): CurriculumNode {
  return { id, subjectId, parentId, title: `Conteúdo ${id}`, completed };
}

export function task(id: string, extra: Partial<Task> = {}): Task {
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
    completedAt: status === "done" ? T0 : null,
    createdAt: T0,
    ...extra,
  };
}

export function resource(id: string, extra: Partial<Resource> = {}): Resource {
  return {
    id,
    type: "note",
    title: `Material ${id}`,
    content: "",
    url: "",
    subjectId: null,
    createdAt: T0,
    updatedAt: T0,
    ...extra,
  };
}

export function session(id: string, extra: Partial<StudySession> = {}): StudySession {
  return {
    id,
    subjectId: null,
    subjectTitle: "Estudo livre",
    startedAt: "2024-05-06T12:00:00.000Z",
    endedAt: "2024-05-06T12:10:00.000Z",
    durationMs: 600000,
    dayBuckets: { "2024-05-06": 600000 },
    ...extra,
  };
}

/** A small valid workspace: two subjects, a topic with two subtopics, tasks, materials, a session. */
export function sampleWorkspace(): Workspace {
  return {
    ...createEmptyWorkspace(),
    revision: 4,
    subjects: [subject("mat", "Matemática"), subject("fis", "Física", { color: "amber" })],
    nodes: [
      node("alg", "mat"),
      node("eq1", "mat", "alg", true),
      node("eq2", "mat", "alg"),
      node("cin", "fis"),
    ],
    tasks: [
      task("t1", { subjectId: "mat", boardOrder: 0 }),
      task("t2", { boardOrder: 1 }),
      task("d1", { status: "doing", subjectId: "fis" }),
      task("f1", { status: "done", boardOrder: 0 }),
    ],
    resources: [
      resource("r1", { subjectId: "mat" }),
      resource("r2", { type: "link", url: "https://example.org/a" }),
    ],
    sessions: [session("s1", { subjectId: "mat", subjectTitle: "Matemática" })],
  };
}

export const NOW = "2024-05-10T15:00:00.000Z";

/** A source of predictable ids: new-1, new-2 ... */
export function sequentialIds(prefix = "new"): () => string {
  let count = 0;
  return () => `${prefix}-${++count}`;
}
