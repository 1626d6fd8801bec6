import type { TaskPriority, TaskStatus } from "../document/enums";

export const STATUS_LABELS: Readonly<Record<TaskStatus, string>> = {
  todo: "A fazer",
  doing: "Em andamento",
  done: "Concluído",
};

export const PRIORITY_LABELS: Readonly<Record<TaskPriority, string>> = {
  low: "Baixa",
  medium: "Média",
  high: "Alta",
};
