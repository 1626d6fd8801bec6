import { ArrowRight } from "lucide-react";
import { dayKeyOf, formatClock, type StudySession, type TimerState } from "../../model";
import type { Navigate } from "./navigation";
import { focusOfDay } from "./todayFocus";

interface HeaderTimerProps {
  timer: TimerState;
  sessions: readonly StudySession[];
  navigate: Navigate;
}

/** Today's focus total in the top bar while the timer is in use; opens the timer view. */
export function HeaderTimer({ timer, sessions, navigate }: HeaderTimerProps) {
  if (timer.status === "idle") return null;
  const clock = formatClock(focusOfDay(sessions, dayKeyOf()));
  return (
    <button
      type="button"
      className="header-timer"
      // The figure alone would be read as a bare time; the name says what it counts.
      aria-label={`Tempo de foco hoje ${clock}`}
      onClick={() => navigate("focus")}
    >
      <span className={timer.status === "running" ? "timer-dot running" : "timer-dot paused"} />
      <span>{clock}</span>
      <ArrowRight aria-hidden="true" />
    </button>
  );
}
