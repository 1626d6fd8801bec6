import { checkSubject } from "../actions/checks";
import type { ActionHandler } from "../actions/types";
import { FREE_STUDY_TITLE } from "../document/defaults";
import type { TimerState } from "../document/types";

/**
 * Resumes a paused phase under the new owner, or starts the next phase: a break after a finished
 * focus phase, a focus phase otherwise. A running timer is left as it is.
 */
export const startTimer: ActionHandler<"timer.start"> = (workspace, action, { now, newId }) => {
  const { timer, settings } = workspace;
  if (timer.status === "running") return null;
  if (timer.status === "paused") {
    return { timer: { ...timer, status: "running", ownerId: action.ownerId } };
  }
  checkSubject(workspace, action.subjectId);
  const subject = workspace.subjects.find((candidate) => candidate.id === action.subjectId);
  const phase = timer.status === "finished" && timer.phase === "focus" ? "break" : "focus";
  const next: TimerState = {
    phase,
    status: "running",
    phaseId: newId(),
    subjectId: action.subjectId,
    subjectTitle: subject?.title ?? FREE_STUDY_TITLE,
    durationMs: phase === "focus" ? settings.focusDurationMs : settings.breakDurationMs,
    elapsedMs: 0,
    startedAt: now,
    dayBuckets: {},
    ownerId: action.ownerId,
  };
  return { timer: next };
};
