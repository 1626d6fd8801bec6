import { Clock, Pause, Play, Square } from "lucide-react";
import { formatClock, type Subject, type TimerState } from "../../../model";
import type { TimerRuntime } from "../../shell/timerRuntime";
import { intervalProgress } from "./studyFigures";
import { STATUS_TEXT, noticeText, startLabel } from "./timerTexts";
import { useRefocusAfterAction } from "../../shell/useRefocusAfterAction";

interface TimerPanelProps {
  timer: TimerState;
  runtime: TimerRuntime;
  subjects: readonly Subject[];
  /** Today's focus time over all sessions. */
  todayFocusMs: number;
  /** The configured focus length, shown as the interval's length while idle. */
  focusDurationMs: number;
  chosenSubjectId: string;
  onChooseSubject: (subjectId: string) => void;
}

export function TimerPanel({
  timer,
  runtime,
  subjects,
  todayFocusMs,
  focusDurationMs,
  chosenSubjectId,
  onChooseSubject,
}: TimerPanelProps) {
  const active = timer.status !== "idle";
  const onBreak = active && timer.phase === "break";
  const controlsDisabled = !runtime.isOwner || runtime.busy;
  const intervalLength = active ? timer.durationMs : focusDurationMs;
  const progress = intervalProgress(timer.elapsedMs, timer.durationMs);
  const [controlsRef, markPressed] = useRefocusAfterAction<HTMLDivElement>(
    runtime.busy,
    timer.status,
  );

  return (
    <section className="panel timer-panel" aria-labelledby="timer-panel-title">
      <header className="panel-header">
        <h2 className="panel-title" id="timer-panel-title">
          <Clock aria-hidden="true" />
          {onBreak ? "Pausa" : "Foco de hoje"}
        </h2>
        <span className={`timer-status status-${timer.status}`}>{STATUS_TEXT[timer.status]}</span>
      </header>
      <div className="timer-body">
        <p className="eyebrow">{onBreak ? "PAUSA ATUAL" : "ACUMULADO DO DIA"}</p>
        <div
          className="timer-digits"
          role="timer"
          aria-label={onBreak ? "Tempo de pausa" : "Tempo de foco hoje"}
        >
          {formatClock(onBreak ? timer.elapsedMs : todayFocusMs)}
        </div>
        <p className="caption">
          {onBreak ? "Este tempo não entra no seu estudo." : "Tempo de foco acumulado neste dia."}
        </p>

        <div className="timer-interval">
          <div className="timer-interval-line">
            <span>{onBreak ? "Pausa" : "Foco"} · intervalo atual</span>
            <span className="tabular">
              {formatClock(timer.elapsedMs)} / {formatClock(intervalLength)}
            </span>
          </div>
          <div className="progress">
            <div className="progress-fill" style={{ width: `${progress}%` }} />
          </div>
        </div>

        <div className="field timer-subject">
          <label htmlFor="timer-subject">Disciplina</label>
          <select
            id="timer-subject"
            value={active ? (timer.subjectId ?? "") : chosenSubjectId}
            disabled={active || !runtime.isOwner}
            onChange={(event) => onChooseSubject(event.target.value)}
          >
            <option value="">Estudo livre</option>
            {subjects.map((subject) => (
              <option key={subject.id} value={subject.id}>
                {subject.title}
              </option>
            ))}
          </select>
        </div>

        <div className="timer-controls" ref={controlsRef}>
          {timer.status === "running" ? (
            <button
              type="button"
              className="button"
              disabled={controlsDisabled}
              onClick={(event) => {
                markPressed(event.currentTarget);
                void runtime.pause();
              }}
            >
              <Pause aria-hidden="true" />
              Pausar
            </button>
          ) : (
            <button
              type="button"
              className="button primary"
              disabled={controlsDisabled}
              onClick={(event) => {
                markPressed(event.currentTarget);
                void runtime.start(chosenSubjectId === "" ? null : chosenSubjectId);
              }}
            >
              <Play aria-hidden="true" />
              {startLabel(timer)}
            </button>
          )}
          {active && (
            <button
              type="button"
              className="button"
              disabled={controlsDisabled}
              onClick={(event) => {
                markPressed(event.currentTarget);
                void runtime.end();
              }}
            >
              <Square aria-hidden="true" />
              Encerrar sessão
            </button>
          )}
        </div>

        <p className="timer-notice" role="status">
          {noticeText(runtime.isOwner, runtime.message, timer.status)}
        </p>
      </div>
    </section>
  );
}
