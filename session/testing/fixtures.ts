import { createEmptyWorkspace, type Task, type Workspace } from "../../model";

export function task(id: string, overrides: Partial<Task> = {}): Task {
  return {
    id,
    title: `Tarefa ${id}`,
    description: "",
    subjectId: null,
    priority: "medium",
    status: "todo",
    dueDate: null,
    tags: [],
    kind: "task",
    completedAt: null,
    createdAt: "2025-03-01T12:00:00.000Z",
    ...overrides,
  };
}

/** A valid workspace at the given revision holding the given tasks. */
export function workspaceAt(revision: number, tasks: Task[] = []): Workspace {
  return { ...createEmptyWorkspace(), revision, tasks };
}

function shiftDays(day: string, days: number): string {
  const moment = new Date(`${day}T12:00:00.000Z`);
  moment.setUTCDate(moment.getUTCDate() + days);
  return moment.toISOString().slice(0, 10);
}

/**
 * A small sample workspace laid out relative to the moment `seed`: the task
 * "vocabulario" completed at that moment, the note "nota-derivadas" saved then.
 */
export function sampleWorkspace(seed: string): Workspace {
  const seedTime = Date.parse(seed);
  const hourBefore = new Date(seedTime - 3_600_000).toISOString();
  const dayBefore = new Date(seedTime - 86_400_000).toISOString();
  const seedDay = seed.slice(0, 10);
  return {
    ...createEmptyWorkspace(),
    revision: 3,
    tasks: [
      task("vocabulario", {
        title: "Revisar vocabulário",
        status: "done",
        completedAt: seed,
        createdAt: dayBefore,
        dueDate: shiftDays(seedDay, 2),
      }),
      task("resumo", { title: "Resumo de cálculo", createdAt: hourBefore }),
    ],
    resources: [
      {
        id: "nota-derivadas",
        type: "note",
        title: "Derivadas",
        content: "Regra da cadeia",
        url: "",
        subjectId: null,
        createdAt: hourBefore,
        updatedAt: seed,
      },
    ],
  };
}
