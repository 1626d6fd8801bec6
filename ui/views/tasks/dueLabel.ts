import { formatShortDate, type TaskStatus } from "../../../model";

export interface DueLabel {
  text: string;
  tone: "none" | "overdue" | "today" | "plain";
}

/** How a due date reads on a list row or a card, for a task of `status` seen on `today`. */
export function dueLabelOf(dueDate: string | null, status: TaskStatus, today: string): DueLabel {
  if (dueDate === null) return { text: "Sem prazo", tone: "none" };
  const date = formatShortDate(dueDate);
  if (status !== "done" && dueDate < today) return { text: `Atrasada · ${date}`, tone: "overdue" };
  if (dueDate === today) return { text: `Hoje · ${date}`, tone: "today" };
  return { text: date, tone: "plain" };
}
