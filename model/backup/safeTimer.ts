import type { TimerState, Workspace } from "../document";
import { keepsValidity } from "../document/parseWorkspace";

/**
 * A timer that no window drives: a running phase becomes paused and the owner is dropped, so that
 * a copied or restored workspace never claims a window that is not there. Elapsed time and
 * buckets stay as they were, so the timer still agrees with its session.
 */
export function makeTimerSafe(timer: TimerState): TimerState {
  return { ...timer, status: timer.status === "running" ? "paused" : timer.status, ownerId: null };
}

/**
 * The workspace with its timer made safe; every other member is shared with the input. A safe
 * timer breaks no rule that the timer it replaces kept, so a valid input gives a valid result.
 */
export function withSafeTimer(workspace: Workspace): Workspace {
  return keepsValidity(workspace, { ...workspace, timer: makeTimerSafe(workspace.timer) });
}
