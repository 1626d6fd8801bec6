import { TASK_STATUSES, type Task, type TaskStatus } from "../document";
import { sortBoardColumn } from "../actions/board";

/** The position after the last card of a column, by the board's own order keys. */
function nextBoardPosition(tasks: readonly Task[], status: TaskStatus): number {
  const last = sortBoardColumn(tasks, status).at(-1);
  if (last === undefined) return 0;
  const column = tasks.filter((task) => task.status === status);
  return (last.boardOrder ?? column.indexOf(last)) + 1;
}

/** Hands out board positions at the end of each column, one after the other. */
export function createBoardPositionSource(tasks: readonly Task[]): (status: TaskStatus) => number {
  const next = new Map(TASK_STATUSES.map((status) => [status, nextBoardPosition(tasks, status)]));
  return (status) => {
    const position = next.get(status) ?? 0;
    next.set(status, position + 1);
    return position;
  };
}
