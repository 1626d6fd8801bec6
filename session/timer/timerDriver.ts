import { TIMER_OWNER_LOCK } from "../locks";
import type { DispatchTimerAction, DrivenTimer, TimerAction } from "./timerActions";

export const OWNERSHIP_ATTEMPT_MS = 2000;
export const CHECKPOINT_MS = 1000;

export const OWNERSHIP_FAILED_MESSAGE =
  "Não foi possível assumir o cronômetro. Recarregue para tentar novamente.";
export const PAUSED_ON_HIDE_MESSAGE =
  "Cronômetro pausado ao sair da aba. Retome quando estiver pronto.";

export interface TimerDriverState {
  isOwner: boolean;
  busy: boolean;
  message: string | null;
}

export interface TimerDriverOptions {
  ownerId: string;
  dispatch: DispatchTimerAction;
  /** The timer of the latest published document. */
  readTimer: () => DrivenTimer;
  /** The page's lock manager, or null where the page offers no Web Locks. */
  locks: LockManager | null;
  onChange: (state: TimerDriverState) => void;
  monotonicNow?: () => number;
  wallNow?: () => Date;
}

/**
 * Drives the study timer from this page: takes the timer ownership through a Web Lock, sends
 * one checkpoint per second while the timer runs here (elapsed time measured on the monotonic
 * clock, dispatches chained in order), pauses when the page is left, and runs the controls.
 */
export class TimerDriver {
  private state: TimerDriverState = { isOwner: false, busy: false, message: null };
  private baseline: number | null = null;
  private queue: Promise<boolean | undefined> = Promise.resolve(undefined);
  private attempting = false;
  private disposed = false;
  private releaseLock: (() => void) | null = null;
  private attemptTimer: ReturnType<typeof setInterval> | null = null;
  private loopTimer: ReturnType<typeof setInterval> | null = null;
  private readonly monotonicNow: () => number;
  private readonly wallNow: () => Date;

  constructor(private readonly options: TimerDriverOptions) {
    this.monotonicNow = options.monotonicNow ?? (() => performance.now());
    this.wallNow = options.wallNow ?? (() => new Date());
  }

  get snapshot(): TimerDriverState {
    return this.state;
  }

  get ownerId(): string {
    return this.options.ownerId;
  }

  /** Tries to take the ownership now and every 2000 ms after. */
  startOwnershipAttempts(): void {
    if (this.disposed || this.attemptTimer !== null) return;
    void this.attemptOwnership();
    this.attemptTimer = setInterval(() => void this.attemptOwnership(), OWNERSHIP_ATTEMPT_MS);
  }

  async attemptOwnership(): Promise<void> {
    if (this.disposed || this.attempting || this.state.isOwner) return;
    this.attempting = true;
    try {
      const locks = this.options.locks;
      if (locks) await this.requestOwnerLock(locks);
      else await this.becomeOwner();
    } catch {
      if (!this.disposed) this.update({ message: OWNERSHIP_FAILED_MESSAGE });
    } finally {
      this.attempting = false;
    }
  }

  /** Resolves once the attempt is decided; the lock itself stays held until `dispose`. */
  private requestOwnerLock(locks: LockManager): Promise<void> {
    return new Promise<void>((attemptDone, attemptFailed) => {
      locks
        .request(TIMER_OWNER_LOCK, { mode: "exclusive", ifAvailable: true }, async (lock) => {
          if (!lock || this.disposed) {
            attemptDone();
            return;
          }
          const held = new Promise<void>((release) => {
            this.releaseLock = release;
          });
          await this.becomeOwner();
          attemptDone();
          await held;
        })
        .catch(attemptFailed);
    });
  }

  private async becomeOwner(): Promise<void> {
    try {
      await this.options.dispatch({ type: "timer.recover" });
    } catch {
      // Its outcome does not matter: the provider reports its own failures.
    }
    if (this.disposed) {
      this.releaseLock?.();
      return;
    }
    this.update({ isOwner: true });
    this.syncLoop();
  }

  /**
   * Starts or stops the once-a-second loop to match the stored timer; called whenever the
   * published document or the ownership changes.
   */
  syncLoop(): void {
    const shouldRun = !this.disposed && this.state.isOwner && this.readTimer().status === "running";
    if (shouldRun && this.loopTimer === null) {
      this.baseline = this.monotonicNow();
      this.loopTimer = setInterval(() => void this.checkpoint(), CHECKPOINT_MS);
    } else if (!shouldRun && this.loopTimer !== null) {
      clearInterval(this.loopTimer);
      this.loopTimer = null;
      this.baseline = null;
    }
  }

  get running(): boolean {
    return this.loopTimer !== null;
  }

  /**
   * Records the time since the previous reading, behind every checkpoint already queued.
   * Completes with the outcome of the checkpoint it queued, or undefined when it queued none.
   */
  checkpoint(): Promise<boolean | undefined> {
    const timer = this.readTimer();
    if (
      !this.state.isOwner ||
      timer.status !== "running" ||
      timer.ownerId !== this.ownerId ||
      !timer.phaseId
    ) {
      this.baseline = null;
      return this.queue.then(() => undefined);
    }
    const reading = this.monotonicNow();
    const previous = this.baseline;
    this.baseline = reading;
    if (previous === null) return this.queue.then(() => undefined);
    const action: TimerAction = {
      type: "timer.checkpoint",
      deltaMs: Math.max(0, reading - previous),
      at: this.wallNow().toISOString(),
      phaseId: timer.phaseId,
      ownerId: this.ownerId,
    };
    this.queue = this.queue.then(() => this.options.dispatch(action).catch(() => false));
    return this.queue;
  }

  /** The page became hidden: record the last stretch and pause. */
  async pageHidden(): Promise<void> {
    if (!this.running) return;
    await this.checkpoint();
    await this.dispatchQuietly({ type: "timer.pause", ownerId: this.ownerId });
    this.update({ message: PAUSED_ON_HIDE_MESSAGE });
  }

  /** The page is being hidden for unloading: record the last stretch and pause, silently. */
  async pageHide(): Promise<void> {
    if (!this.running) return;
    await this.checkpoint();
    await this.dispatchQuietly({ type: "timer.pause", ownerId: this.ownerId });
  }

  start(subjectId: string | null): Promise<void> {
    return this.control({ type: "timer.start", subjectId, ownerId: this.ownerId });
  }

  pause(): Promise<void> {
    return this.control({ type: "timer.pause", ownerId: this.ownerId });
  }

  end(): Promise<void> {
    return this.control({ type: "timer.end", ownerId: this.ownerId });
  }

  private async control(action: TimerAction): Promise<void> {
    if (this.disposed || !this.state.isOwner || this.state.busy) return;
    this.update({ busy: true, message: null });
    try {
      await this.checkpoint();
      await this.dispatchQuietly(action);
      if (action.type === "timer.start") this.baseline = this.monotonicNow();
    } finally {
      if (!this.disposed) this.update({ busy: false });
    }
  }

  /** Dispatches outside the checkpoint queue; the provider reports a failure itself. */
  async dispatchQuietly(action: TimerAction): Promise<boolean> {
    try {
      return await this.options.dispatch(action);
    } catch {
      return false;
    }
  }

  setMessage(message: string | null): void {
    this.update({ message });
  }

  /** Tear-down: release the ownership, stop every interval. */
  dispose(): void {
    if (this.disposed) return;
    this.disposed = true;
    if (this.attemptTimer !== null) clearInterval(this.attemptTimer);
    this.attemptTimer = null;
    if (this.loopTimer !== null) clearInterval(this.loopTimer);
    this.loopTimer = null;
    this.baseline = null;
    this.releaseLock?.();
    this.releaseLock = null;
    this.state = { ...this.state, isOwner: false };
  }

  private readTimer(): DrivenTimer {
    return this.options.readTimer();
  }

  private update(change: Partial<TimerDriverState>): void {
    this.state = { ...this.state, ...change };
    this.options.onChange(this.state);
  }
}
