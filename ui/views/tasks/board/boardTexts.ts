import { STATUS_LABELS, type TaskStatus } from "../../../../model";

export const INSTRUCTIONS =
  "Para arrastar uma tarefa, pressione espaço ou Enter. Use as setas para mover. Pressione espaço ou Enter para soltar, ou Escape para cancelar.";
export const CANCELLED = "Movimentação cancelada.";
export const TASK_GONE = "Esta tarefa foi removida em outra aba.";
export const MOVE_FAILED = "Não foi possível mover a tarefa. Tente novamente.";
export const UPDATING = "Atualizando posição…";

export const startedText = (title: string) => `Tarefa ${title} selecionada para arrastar.`;
export const overText = (status: TaskStatus | null) =>
  status === null
    ? "Fora das colunas. Soltar cancela a movimentação."
    : `Destino: ${STATUS_LABELS[status]}.`;
export const droppedText = (overSomething: boolean) =>
  overSomething ? "Tarefa solta. Atualizando o planejamento." : CANCELLED;
export const positionText = (position: number, status: TaskStatus) =>
  `Posição ${position} em ${STATUS_LABELS[status]}.`;
export const movedText = (title: string, status: TaskStatus) =>
  `“${title}” movida para ${STATUS_LABELS[status]}.`;
