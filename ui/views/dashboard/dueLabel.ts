import { formatShortDate, type CalendarDay } from "../../../model";

export interface DueLabel {
  text: string;
  tone: "overdue" | "today" | "";
}

export function dueLabel(dueDate: CalendarDay | null, today: CalendarDay): DueLabel {
  if (dueDate === null) return { text: "Sem prazo", tone: "" };
  if (dueDate < today) return { text: "Atrasada", tone: "overdue" };
  if (dueDate === today) return { text: "Hoje", tone: "today" };
  return { text: formatShortDate(dueDate), tone: "" };
}
