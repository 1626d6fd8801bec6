import type { CalendarDay, Settings, Task, TimerState } from "../../../model";

export type NoticeKind = "interval" | "tasks";

/** One operating-system notification; `key` keeps it from being sent twice. */
export interface DesktopNotice {
  key: string;
  kind: NoticeKind;
  title: string;
  body: string;
}

export const TEST_NOTICE_TITLE = "Ivra — Notificação de teste";
export const TEST_NOTICE_BODY = "Os avisos de estudo e tarefas estão disponíveis neste computador.";

/** Both kinds are on unless the stored preferences switch one off. */
export function noticePreferences(settings: Settings): Record<NoticeKind, boolean> {
  return {
    interval: settings.notifications?.intervals ?? true,
    tasks: settings.notifications?.tasks ?? true,
  };
}

/**
 * The notice for a phase that reached its length between two timers seen one after the other:
 * the same phase of the same run went from running to finished. Null for any other change.
 */
export function phaseEndNotice(
  previous: TimerState | null,
  next: TimerState,
): DesktopNotice | null {
  if (
    previous === null ||
    previous.status !== "running" ||
    next.status !== "finished" ||
    next.phaseId === null ||
    previous.phaseId !== next.phaseId ||
    previous.phase !== next.phase
  ) {
    return null;
  }
  const key = `interval:${next.phaseId}`;
  return next.phase === "focus"
    ? {
        key,
        kind: "interval",
        title: "Ivra — Foco concluído",
        body: "Seu intervalo de foco terminou. Inicie uma pausa quando estiver pronto.",
      }
    : {
        key,
        kind: "interval",
        title: "Ivra — Pausa concluída",
        body: "Sua pausa terminou. Inicie o próximo intervalo de foco quando estiver pronto.",
      };
}

function countText(count: number, one: string, many: string): string {
  return `${count} ${count === 1 ? one : many}`;
}

/** The summary of the tasks and milestones still open and due on `day` or before; null if none. */
export function taskSummaryNotice(tasks: readonly Task[], day: CalendarDay): DesktopNotice | null {
  let dueToday = 0;
  let overdue = 0;
  for (const task of tasks) {
    if (task.status === "done" || task.dueDate === null) continue;
    if (task.dueDate === day) dueToday += 1;
    else if (task.dueDate < day) overdue += 1;
  }
  if (dueToday === 0 && overdue === 0) return null;
  const parts: string[] = [];
  if (dueToday > 0) parts.push(countText(dueToday, "tarefa para hoje", "tarefas para hoje"));
  if (overdue > 0) parts.push(countText(overdue, "tarefa atrasada", "tarefas atrasadas"));
  return {
    key: `tasks:${day}`,
    kind: "tasks",
    title: "Ivra — Tarefas pendentes",
    body: `${parts.join(" e ")}. Consulte Tarefas e marcos para organizar o dia.`,
  };
}
