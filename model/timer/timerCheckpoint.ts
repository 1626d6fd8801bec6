import type { ActionHandler } from "../actions/types";
import type { StudySession, TimerState } from "../document/types";
import { instantTime, toInstant } from "../document/valueForms";
import { addBuckets, splitIntoDays } from "./splitIntoDays";

function findSessionIndex(sessions: readonly StudySession[], id: string): number {
  // The session of the phase under way is normally the last one.
  for (let index = sessions.length - 1; index >= 0; index -= 1) {
    if (sessions[index].id === id) return index;
  }
  return -1;
}

/**
 * Credits the time the owner measured to the running phase, split by study day, and rewrites the
 * focus phase's session. Late, repeated or foreign checkpoints change nothing.
 */
export const checkpointTimer: ActionHandler<"timer.checkpoint"> = (workspace, action) => {
  const { timer, sessions } = workspace;
  const { deltaMs } = action;
  if (
    timer.status !== "running" ||
    timer.ownerId !== action.ownerId ||
    timer.phaseId !== action.phaseId ||
    timer.startedAt === null ||
    !Number.isFinite(deltaMs) ||
    deltaMs <= 0
  ) {
    return null;
  }
  const at = instantTime(action.at);
  if (Number.isNaN(at)) return null;
  const sessionIndex = findSessionIndex(sessions, action.phaseId);
  if (sessionIndex !== -1 && at <= instantTime(sessions[sessionIndex].endedAt)) return null;

  const remaining = timer.durationMs - timer.elapsedMs;
  const credited = Math.min(deltaMs, remaining);
  // Reaching the end sets the exact length, so no rounding can leave the phase a hair short or long.
  const elapsedMs = deltaMs >= remaining ? timer.durationMs : timer.elapsedMs + credited;
  const intervalStart = Math.max(instantTime(timer.startedAt), at - deltaMs);
  const intervalEnd = intervalStart + credited;
  const isFocus = timer.phase === "focus";
  const dayBuckets = isFocus
    ? addBuckets(timer.dayBuckets, splitIntoDays(intervalStart, intervalEnd))
    : timer.dayBuckets;
  const nextTimer: TimerState = {
    ...timer,
    elapsedMs,
    dayBuckets,
    status: elapsedMs >= timer.durationMs ? "finished" : "running",
  };
  if (!isFocus || credited <= 0) return { timer: nextTimer };

  // The session's end never moves back: a last, shortened interval of a phase can end before the
  // previous one did when the wall clock was set back meanwhile, and the days counted before must
  // stay within the session.
  const previousEnd = sessionIndex === -1 ? -Infinity : instantTime(sessions[sessionIndex].endedAt);
  const session: StudySession = {
    id: action.phaseId,
    subjectId: timer.subjectId,
    subjectTitle: timer.subjectTitle,
    startedAt: timer.startedAt,
    endedAt: toInstant(Math.max(intervalEnd, previousEnd)),
    durationMs: elapsedMs,
    dayBuckets,
  };
  // A copy of the array with one slot replaced: this runs every second on long histories.
  const nextSessions = sessions.slice();
  nextSessions[sessionIndex === -1 ? sessions.length : sessionIndex] = session;
  return { timer: nextTimer, sessions: nextSessions };
};
