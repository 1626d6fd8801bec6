import type { ActionHandler } from "../actions/types";
import { createIdleTimer } from "../document/defaults";

export const pauseTimer: ActionHandler<"timer.pause"> = ({ timer }, { ownerId }) => {
  if (timer.status !== "running" || timer.ownerId !== ownerId) return null;
  return { timer: { ...timer, status: "paused" } };
};

/** Ends the phase from any status; sessions already written remain. */
export const endTimer: ActionHandler<"timer.end"> = ({ timer }, { ownerId }) => {
  if (timer.ownerId !== null && timer.ownerId !== ownerId) return null;
  return { timer: createIdleTimer() };
};

/**
 * Drops the claim of a previous owner, pausing a timer it left running, so that the window that
 * has just become the owner can resume it.
 */
export const recoverTimer: ActionHandler<"timer.recover"> = ({ timer }) => {
  if (timer.status === "idle" || (timer.status !== "running" && timer.ownerId === null)) {
    return null;
  }
  return {
    timer: {
      ...timer,
      status: timer.status === "running" ? "paused" : timer.status,
      ownerId: null,
    },
  };
};
