import { ArrowRight } from "lucide-react";
import { formatDuration, type TimerStatus } from "../../../model";
import type { Navigate } from "../../shell/navigation";

const TIMER_LINES: Readonly<Record<TimerStatus, string>> = {
  running: "Contagem em andamento",
  paused: "Intervalo pausado",
  finished: "Intervalo concluído",
  idle: "Nenhum intervalo ativo",
};

interface StudyTimePanelProps {
  todayFocusMs: number;
  timerStatus: TimerStatus;
  navigate: Navigate;
}

export function StudyTimePanel({ todayFocusMs, timerStatus, navigate }: StudyTimePanelProps) {
  return (
    <section className="panel dashboard-panel" aria-labelledby="study-time-panel-title">
      <header className="panel-header">
        <h2 className="panel-title" id="study-time-panel-title">
          Tempo de estudo
        </h2>
      </header>
      <div className="panel-body study-time">
        <p className="study-time-figure tabular">{formatDuration(todayFocusMs)}</p>
        <p className="caption">de estudo hoje</p>
        <p className="study-time-status">
          {(timerStatus === "running" || timerStatus === "paused") && (
            <span className={`timer-dot ${timerStatus}`} aria-hidden="true" />
          )}
          {TIMER_LINES[timerStatus]}
        </p>
        <button type="button" className="button small" onClick={() => navigate("focus")}>
          Abrir cronômetro
          <ArrowRight aria-hidden="true" />
        </button>
      </div>
    </section>
  );
}
