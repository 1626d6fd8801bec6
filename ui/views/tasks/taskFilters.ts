import type { Task, TaskKind, TaskPriority, TaskStatus } from "../../../model";

export type DueFilter = "all" | "overdue" | "today" | "future" | "none";

/** The filter bar's values; "all" everywhere lets every task through. */
export interface TaskFilters {
  search: string;
  subject: "all" | "none" | (string & {});
  priority: "all" | TaskPriority;
  status: "all" | TaskStatus;
  due: DueFilter;
  tag: string;
  kind: "all" | TaskKind;
}

export const NO_FILTERS: TaskFilters = {
  search: "",
  subject: "all",
  priority: "all",
  status: "all",
  due: "all",
  tag: "all",
  kind: "all",
};

/** A search of spaces only still counts as a filter, although it lets every task through. */
export function filtersActive(filters: TaskFilters): boolean {
  return (
    filters.search !== "" ||
    filters.subject !== "all" ||
    filters.priority !== "all" ||
    filters.status !== "all" ||
    filters.due !== "all" ||
    filters.tag !== "all" ||
    filters.kind !== "all"
  );
}

const lower = (text: string) => text.toLocaleLowerCase("pt-BR");

// Tasks are immutable values, so each one's lower-cased search text is worked out once; a
// keystroke then costs one substring test per task.
const searchTexts = new WeakMap<Task, string>();

function searchTextOf(task: Task): string {
  let text = searchTexts.get(task);
  if (text === undefined) {
    text = lower(`${task.title} ${task.description} ${task.tags.join(" ")}`);
    searchTexts.set(task, text);
  }
  return text;
}

function passesDue(task: Task, due: DueFilter, today: string): boolean {
  switch (due) {
    case "all":
      return true;
    case "none":
      return task.dueDate === null;
    case "today":
      return task.dueDate === today;
    case "overdue":
      return task.dueDate !== null && task.dueDate < today && task.status !== "done";
    case "future":
      return task.dueDate !== null && task.dueDate > today;
  }
}

function passesSubject(task: Task, subject: TaskFilters["subject"]): boolean {
  if (subject === "all") return true;
  if (subject === "none") return task.subjectId === null;
  return task.subjectId === subject;
}

/** The tasks that pass every filter, in their document order; `today` is a calendar day. */
export function filterTasks(tasks: readonly Task[], filters: TaskFilters, today: string): Task[] {
  const needle = lower(filters.search.trim());
  return tasks.filter(
    (task) =>
      (needle === "" || searchTextOf(task).includes(needle)) &&
      passesSubject(task, filters.subject) &&
      (filters.priority === "all" || task.priority === filters.priority) &&
      (filters.status === "all" || task.status === filters.status) &&
      (filters.kind === "all" || task.kind === filters.kind) &&
      (filters.tag === "all" || task.tags.includes(filters.tag)) &&
      passesDue(task, filters.due, today),
  );
}

const collator = new Intl.Collator("pt-BR");

/** Every tag of every task once, in Portuguese order. */
export function tagOptions(tasks: readonly Task[]): string[] {
  const tags = new Set<string>();
  for (const task of tasks) for (const tag of task.tags) tags.add(tag);
  return [...tags].sort(collator.compare);
}
