import type { TaskStatus } from "../document/enums";
import type { Task } from "../document/types";
import type { Instant } from "../document/valueForms";

/**
 * The tasks of one status in board order: by `boardOrder`, where a task without one counts with
 * its position among the tasks of that status; equal keys keep their order in `tasks`.
 */
export function sortBoardColumn(tasks: readonly Task[], status: TaskStatus): Task[] {
  const column = tasks
    .filter((task) => task.status === status)
    .map((task, index) => ({ task, index, key: task.boardOrder ?? index }));
  column.sort((a, b) => a.key - b.key || a.index - b.index);
  return column.map((entry) => entry.task);
}

/** The new records of a column numbered 0, 1, 2 ... in the given order; unchanged ones are omitted. */
function renumber(column: readonly Task[], into: Map<string, Task>): void {
  column.forEach((task, position) => {
    if (task.boardOrder !== position) into.set(task.id, { ...task, boardOrder: position });
  });
}

/**
 * Moves a task into the column of `status`, just before `beforeId` (at the end when it is absent
 * or not in that column), renumbering the target column and, on a change of status, the column
 * it left. Returns the same array when the task is missing or would be placed before itself.
 */
export function placeOnBoard(
  tasks: Task[],
  taskId: string,
  status: TaskStatus,
  beforeId: string | null | undefined,
  now: Instant,
): Task[] {
  const task = tasks.find((candidate) => candidate.id === taskId);
  if (task === undefined || beforeId === taskId) return tasks;

  const moved: Task = {
    ...task,
    status,
    completedAt: status === "done" ? (task.completedAt ?? now) : null,
  };
  const others = tasks.filter((candidate) => candidate !== task);
  const column = sortBoardColumn(others, status);
  const beforeIndex =
    beforeId === null || beforeId === undefined
      ? -1
      : column.findIndex((candidate) => candidate.id === beforeId);
  column.splice(beforeIndex === -1 ? column.length : beforeIndex, 0, moved);

  const replaced = new Map<string, Task>([[moved.id, moved]]);
  renumber(column, replaced);
  if (task.status !== status) renumber(sortBoardColumn(others, task.status), replaced);
  return tasks.map((candidate) => replaced.get(candidate.id) ?? candidate);
}
