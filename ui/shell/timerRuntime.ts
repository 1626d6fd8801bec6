/** The timer controls the shell hands to the timer view. */
export interface TimerRuntime {
  /** This page holds the timer ownership. */
  isOwner: boolean;
  /** A start, pause or end is being applied. */
  busy: boolean;
  /** Starts or resumes the timer; completes when applied. */
  start: (subjectId: string | null) => Promise<void>;
  pause: () => Promise<void>;
  /** Ends the timer, which returns to idle. */
  end: () => Promise<void>;
  /** The latest ownership, pause-on-hide or close message. */
  message: string | null;
}
