/** The timer actions the shell dispatches; each is a member of the workspace action union. */
export type TimerAction =
  | { type: "timer.recover" }
  | { type: "timer.checkpoint"; deltaMs: number; at: string; phaseId: string; ownerId: string }
  | { type: "timer.start"; subjectId: string | null; ownerId: string }
  | { type: "timer.pause"; ownerId: string }
  | { type: "timer.end"; ownerId: string };

/** What the driver needs to know of the stored timer. */
export interface DrivenTimer {
  status: "idle" | "running" | "paused" | "finished";
  ownerId: string | null;
  phaseId: string | null;
}

export type DispatchTimerAction = (action: TimerAction) => Promise<boolean>;
