import type { CalendarDay, Task, TaskPriority } from "../../../model";

export const AGENDA_SIZE = 6;

const PRIORITY_RANK: Readonly<Record<TaskPriority, number>> = { high: 0, medium: 1, low: 2 };

export interface Agenda {
  /** The first tasks of the agenda's order. */
  rows: Task[];
  /** Every open task due today or before, not only those listed. */
  dueCount: number;
}

/**
 * Open tasks due today or earlier come first (oldest date, then higher priority); then the later
 * ones, nearest first, and the undated last. Sorting is stable, so ties keep document order.
 */
export function agendaOf(tasks: readonly Task[], today: CalendarDay): Agenda {
  const due: Task[] = [];
  const later: Task[] = [];
  for (const task of tasks) {
    if (task.status === "done") continue;
    if (task.dueDate !== null && task.dueDate <= today) due.push(task);
    else later.push(task);
  }
  const rows = firstInOrder(
    due,
    AGENDA_SIZE,
    (a, b) =>
      compareDays(a.dueDate, b.dueDate) || PRIORITY_RANK[a.priority] - PRIORITY_RANK[b.priority],
  );
  if (rows.length < AGENDA_SIZE) {
    const rest = AGENDA_SIZE - rows.length;
    rows.push(...firstInOrder(later, rest, (a, b) => compareDays(a.dueDate, b.dueDate)));
  }
  return { rows, dueCount: due.length };
}

/**
 * The first `count` items of a stable sort, without sorting them all: thousands of tasks, six
 * rows.
 */
function firstInOrder<T>(items: readonly T[], count: number, compare: (a: T, b: T) => number) {
  const first: T[] = [];
  for (const item of items) {
    if (first.length === count && compare(item, first[count - 1]) >= 0) continue;
    let place = first.length;
    while (place > 0 && compare(item, first[place - 1]) < 0) place -= 1;
    first.splice(place, 0, item);
    if (first.length > count) first.pop();
  }
  return first;
}

/** Calendar days in order, a missing day after every dated one. */
function compareDays(a: CalendarDay | null, b: CalendarDay | null): number {
  if (a === b) return 0;
  if (a === null) return 1;
  if (b === null) return -1;
  return a < b ? -1 : 1;
}

export function dueCountText(count: number): string {
  if (count === 0) return "Nenhum vencimento pendente";
  return `${count} ${count === 1 ? "tarefa com prazo" : "tarefas com prazo"} até hoje`;
}
