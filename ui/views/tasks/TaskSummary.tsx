import { Columns3, List } from "lucide-react";

export type TasksMode = "list" | "board";

interface TaskSummaryProps {
  open: number;
  doneToday: number;
  mode: TasksMode;
  onMode: (mode: TasksMode) => void;
}

/** The panel's heading row: open and finished-today counts, and the list/board switch. */
export function TaskSummary({ open, doneToday, mode, onMode }: TaskSummaryProps) {
  return (
    <div className="panel-header task-summary">
      <p className="task-counts">
        <strong className="tabular">{open}</strong> em aberto
        <span className="task-counts-divider" aria-hidden="true">
          /
        </span>
        <strong className="tabular">{doneToday}</strong> concluídas hoje
      </p>
      <div className="mode-switch" role="group" aria-label="Visualização de tarefas">
        <button
          type="button"
          className="button small"
          aria-pressed={mode === "list"}
          onClick={() => onMode("list")}
        >
          <List aria-hidden="true" />
          Lista
        </button>
        <button
          type="button"
          className="button small"
          aria-pressed={mode === "board"}
          onClick={() => onMode("board")}
        >
          <Columns3 aria-hidden="true" />
          Quadro
        </button>
      </div>
    </div>
  );
}
