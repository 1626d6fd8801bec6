import type { Task, TaskPriority } from "../../../model";

const PRIORITY_RANK: Record<TaskPriority, number> = { high: 0, medium: 1, low: 2 };

// A task without a due date sorts as the year 9999, after every dated task.
const dueKey = (task: Task) => task.dueDate ?? "9999";

function compareText(a: string, b: string): number {
  return a < b ? -1 : a > b ? 1 : 0;
}

/** The list's order: open before done, earlier due date, higher priority, newer first. */
export function compareTasks(a: Task, b: Task): number {
  return (
    Number(a.status === "done") - Number(b.status === "done") ||
    compareText(dueKey(a), dueKey(b)) ||
    PRIORITY_RANK[a.priority] - PRIORITY_RANK[b.priority] ||
    compareText(b.createdAt, a.createdAt)
  );
}

export function sortTasks(tasks: readonly Task[]): Task[] {
  return [...tasks].sort(compareTasks);
}
