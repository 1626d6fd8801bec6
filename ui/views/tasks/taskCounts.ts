import { dayKeyOf, type Task } from "../../../model";

/** Open tasks, and tasks done today, over all tasks whatever the filters. */
export function taskCounts(tasks: readonly Task[], today: string) {
  let open = 0;
  let doneToday = 0;
  for (const task of tasks) {
    if (task.status !== "done") open += 1;
    else if (task.completedAt !== null && dayKeyOf(task.completedAt) === today) doneToday += 1;
  }
  return { open, doneToday };
}
