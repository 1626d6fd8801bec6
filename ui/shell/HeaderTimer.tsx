import { ArrowRight } from "lucide-react";
import { formatClock, type StudySession, type TimerState } from "../../model";
import { FINISHED_NOTICE, STATUS_TEXT } from "../views/focus/timerTexts";
import type { Navigate, ViewId } from "./navigation";
import { SpokenStatus } from "./SpokenStatus";
import { focusOfDay } from "./todayFocus";
import { useStudyDay } from "./useStudyDay";

interface HeaderTimerProps {
  timer: TimerState;
  view: ViewId;
  sessions: readonly StudySession[];
  navigate: Navigate;
}

/** Today's focus total in the top bar while the timer is in use; opens the timer view. */
export function HeaderTimer({ timer, view, sessions, navigate }: HeaderTimerProps) {
  // Its own day, so that a paused total goes back to zero at midnight as the timer view's does.
  const today = useStudyDay();
  if (timer.status === "idle") return null;
  const clock = formatClock(focusOfDay(sessions, today));
  return (
    <>
      <button
        type="button"
        className="header-timer"
        // The figure alone would be read as a bare time; the name says what it counts, and the
        // state the dot shows.
        aria-label={`Tempo de foco hoje ${clock}, ${STATUS_TEXT[timer.status].toLowerCase()}`}
        onClick={() => navigate("focus")}
      >
        <span className={timer.status === "running" ? "timer-dot running" : "timer-dot paused"} />
        <span>{clock}</span>
        <ArrowRight aria-hidden="true" />
      </button>
      {/* The timer view says it itself; elsewhere a phase ending would pass unheard. */}
      {view !== "focus" && (
        <SpokenStatus text={timer.status === "finished" ? FINISHED_NOTICE : ""} />
      )}
    </>
  );
}
