import type { ActionOf, TimerState } from "../../model";

/** The timer actions the shell dispatches: the model's own timer actions. */
export type TimerAction = ActionOf<
  "timer.recover" | "timer.checkpoint" | "timer.start" | "timer.pause" | "timer.end"
>;

/** What the driver needs to know of the stored timer. */
export type DrivenTimer = Pick<TimerState, "status" | "ownerId" | "phaseId">;

export type DispatchTimerAction = (action: TimerAction) => Promise<boolean>;
