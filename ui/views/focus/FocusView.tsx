import { useState } from "react";
import { useStudy } from "../../../session";
import { PageHeading } from "../../shell/PageHeading";
import { focusOfDay } from "../../shell/todayFocus";
import type { TimerRuntime } from "../../shell/timerRuntime";
import { DurationsPanel } from "./DurationsPanel";
import { HistoryPanel } from "./HistoryPanel";
import { StudySummary } from "./StudySummary";
import { TimerPanel } from "./TimerPanel";
import { useStudyDay } from "../../shell/useStudyDay";

/** The study timer: today's focus, the current interval, phase lengths and the history. */
export function FocusView({ runtime }: { runtime: TimerRuntime }) {
  const { data, error } = useStudy();
  const { timer, sessions, subjects, settings } = data;
  const today = useStudyDay();
  const [chosenSubjectId, setChosenSubjectId] = useState(timer.subjectId ?? "");

  if (chosenSubjectId !== "" && !subjects.some((subject) => subject.id === chosenSubjectId)) {
    setChosenSubjectId("");
  }

  return (
    <div className="focus-view">
      <PageHeading
        title="Tempo de estudo"
        description="Duração, pausas e histórico por disciplina."
      />

      <div className="focus-layout">
        <TimerPanel
          timer={timer}
          runtime={runtime}
          subjects={subjects}
          todayFocusMs={focusOfDay(sessions, today)}
          focusDurationMs={settings.focusDurationMs}
          chosenSubjectId={chosenSubjectId}
          onChooseSubject={setChosenSubjectId}
        />
        <div className="focus-side">
          <DurationsPanel
            focusDurationMs={settings.focusDurationMs}
            breakDurationMs={settings.breakDurationMs}
          />
          <StudySummary sessions={sessions} />
        </div>
      </div>

      <HistoryPanel sessions={sessions} subjects={subjects} />
      {error !== null && (
        <p className="history-note">
          O histórico está disponível em memória enquanto o armazenamento estiver indisponível.
        </p>
      )}
    </div>
  );
}
