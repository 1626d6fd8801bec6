import type { Progress, SubjectColor } from "../../../model";

export const COLOR_LABELS: Record<SubjectColor, string> = {
  forest: "Verde-floresta",
  amber: "Âmbar",
  slate: "Grafite",
};

export const SUBJECT_MESSAGES = {
  emptyTitle: "Informe o nome da disciplina.",
  refused:
    "A disciplina não pôde ser salva. Confira os campos; ela pode ter sido removida em outra aba.",
  failed: "Não foi possível salvar a disciplina. Tente novamente.",
};

export const CONTENT_MESSAGES = {
  emptyTitle: "Informe um título para o conteúdo.",
  refused:
    "O conteúdo não pôde ser salvo. A disciplina ou o tópico pode ter sido removido em outra aba.",
  failed: "Não foi possível salvar o conteúdo. Tente novamente.",
};

export function subjectDeleteQuestion(title: string): string {
  return (
    `Excluir “${title}” e seu currículo? Tarefas e materiais serão mantidos sem disciplina. ` +
    "O histórico de estudo será preservado."
  );
}

export function contentDeleteQuestion(title: string): string {
  return `Excluir “${title}” e seus subtópicos?`;
}

/** The sub-line of a subject in the list. */
export function contentCountLine({ completed, total }: Progress): string {
  return total === 0 ? "Nenhum conteúdo" : `${completed} de ${total} conteúdos`;
}

export type ProgressStatus = "done" | "doing" | "todo";

export const PROGRESS_STATUS_LABELS: Record<ProgressStatus, string> = {
  done: "Concluído",
  doing: "Em andamento",
  todo: "Não iniciado",
};

export function progressStatus({ percent, total }: Progress): ProgressStatus {
  if (percent === 100 && total > 0) return "done";
  return percent > 0 ? "doing" : "todo";
}
