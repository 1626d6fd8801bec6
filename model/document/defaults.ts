import type { TimerState, Workspace } from "./types";

export const FREE_STUDY_TITLE = "Estudo livre";
export const DEFAULT_FOCUS_DURATION_MS = 1_500_000;
export const DEFAULT_BREAK_DURATION_MS = 300_000;

export function createIdleTimer(): TimerState {
  return {
    phase: "focus",
    status: "idle",
    phaseId: null,
    subjectId: null,
    subjectTitle: FREE_STUDY_TITLE,
    durationMs: DEFAULT_FOCUS_DURATION_MS,
    elapsedMs: 0,
    startedAt: null,
    dayBuckets: {},
    ownerId: null,
  };
}

export function createEmptyWorkspace(): Workspace {
  return {
    version: 1,
    revision: 0,
    subjects: [],
    nodes: [],
    tasks: [],
    resources: [],
    sessions: [],
    settings: {
      theme: "light",
      focusDurationMs: DEFAULT_FOCUS_DURATION_MS,
      breakDurationMs: DEFAULT_BREAK_DURATION_MS,
    },
    timer: createIdleTimer(),
  };
}
