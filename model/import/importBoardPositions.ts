import { TASK_STATUSES, type Task, type TaskStatus } from "../document";
import { sortBoardColumn } from "../actions/board";

/** The position after the last card of a column, by the board's own order keys. */
function nextBoardPosition(tasks: readonly Task[], status: TaskStatus): number {
  const last = sortBoardColumn(tasks, status).at(-1);
  if (last === undefined) return 0;
  const column = tasks.filter((task) => task.status === status);
  return (last.boardOrder ?? column.indexOf(last)) + 1;
}

/**
 * Hands out board positions at the end of each column, one after the other. A column whose keys
 * already reach the largest safe integer gets that key again: equal keys keep the order of the
 * task list, where imported tasks come last, so they still land at the end of the column.
 */
export function createBoardPositionSource(tasks: readonly Task[]): (status: TaskStatus) => number {
  const next = new Map(TASK_STATUSES.map((status) => [status, nextBoardPosition(tasks, status)]));
  return (status) => {
    const position = Math.min(next.get(status) ?? 0, Number.MAX_SAFE_INTEGER);
    next.set(status, position + 1);
    return position;
  };
}
