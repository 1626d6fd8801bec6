import type { TimerState } from "../../../model";

type TimerStatus = TimerState["status"];

export const STATUS_TEXT: Record<TimerStatus, string> = {
  idle: "Pronto para começar",
  running: "Em contagem",
  paused: "Pausado",
  finished: "Intervalo concluído",
};

/** Label of the primary control for every status but "running". */
export function startLabel(timer: Pick<TimerState, "status" | "phase">): string {
  switch (timer.status) {
    case "paused":
      return "Retomar";
    case "finished":
      return timer.phase === "focus" ? "Iniciar pausa" : "Iniciar próximo foco";
    default:
      return "Iniciar foco";
  }
}

/** The notice line under the controls. */
/** Said when a phase reaches its length. */
export const FINISHED_NOTICE = "Intervalo concluído. Comece a próxima fase quando estiver pronto.";

export function noticeText(isOwner: boolean, message: string | null, status: TimerStatus): string {
  if (!isOwner)
    return "O cronômetro está disponível em outra aba. Feche-a para controlar por aqui.";
  if (message) return message;
  if (status === "finished") return FINISHED_NOTICE;
  return "Ao sair desta aba, a contagem pausa automaticamente.";
}
