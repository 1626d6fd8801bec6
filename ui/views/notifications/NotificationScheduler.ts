import { dayKeyOf, toInstant, type TimerState, type Workspace } from "../../../model";
import {
  noticePreferences,
  phaseEndNotice,
  taskSummaryNotice,
  type DesktopNotice,
} from "./notices";
import { SENT_LOG_KEY, hasSent, readSentLog, sentLogText, withSent, type SentLog } from "./sentLog";

export const SEND_FAILED_TEXT =
  "Não foi possível enviar uma notificação ao Windows. O Ivra tentará novamente enquanto estiver aberto.";
export const LOG_WRITE_FAILED_TEXT =
  "Não foi possível guardar o registro dos avisos. Eles podem se repetir ao reabrir o aplicativo.";

/** Page event sent when notifications were just allowed: pending notices are tried at once. */
export const NOTIFICATION_PERMISSION_EVENT = "ivra:notification-permission";

export const SCAN_INTERVAL_MS = 60_000;
const RETRY_PAUSE_MS = 60_000;

/** The desktop shell's notification service. */
export interface NotificationService {
  queryPermission(): Promise<boolean>;
  notify(title: string, body: string): Promise<unknown>;
}

export interface SchedulerEnvironment {
  service: NotificationService;
  /** The latest document, read when an attempt runs rather than when it was queued. */
  readWorkspace(): Workspace;
  storage(): Storage | null;
  /** Wall-clock time in milliseconds: the log's instants and today's day. */
  now(): number;
  /** Monotonic time in milliseconds: the pause after a failed attempt. */
  monotonic(): number;
  onError(text: string | null): void;
}

/**
 * Decides which desktop notifications are due and sends each once: a notice when a timer phase
 * reaches its length and one summary a day of the tasks due. Attempts run one after another, so
 * the sent log is read and replaced by one attempt at a time and no key is sent twice.
 */
export class NotificationScheduler {
  private readonly env: SchedulerEnvironment;
  private log: SentLog = [];
  private previousTimer: TimerState | null = null;
  private readonly pending = new Map<string, DesktopNotice>();
  private readonly failedAt = new Map<string, number>();
  private active = false;
  private attempts: Promise<void> = Promise.resolve();
  private stopListening: (() => void) | null = null;

  constructor(env: SchedulerEnvironment) {
    this.env = env;
  }

  /** Loads the sent log, scans, and from then on scans every minute, on focus and on permission. */
  start(): void {
    if (this.active) return;
    this.log = readSentLog(this.env.storage());
    this.active = true;
    this.previousTimer = this.env.readWorkspace().timer;
    const interval = setInterval(() => this.scan(), SCAN_INTERVAL_MS);
    const onFocus = () => this.scan();
    const onPermission = () => {
      this.failedAt.clear();
      this.scan();
    };
    window.addEventListener("focus", onFocus);
    window.addEventListener(NOTIFICATION_PERMISSION_EVENT, onPermission);
    this.stopListening = () => {
      clearInterval(interval);
      window.removeEventListener("focus", onFocus);
      window.removeEventListener(NOTIFICATION_PERMISSION_EVENT, onPermission);
    };
    this.scan();
  }

  stop(): void {
    this.active = false;
    this.stopListening?.();
    this.stopListening = null;
    this.previousTimer = null;
  }

  /**
   * Compares the document's timer with the one seen before: a phase that just reached its
   * length is notified when phase-end notices are on at that moment, and never later otherwise.
   */
  observeTimer(timer: TimerState): void {
    if (!this.active) return;
    const notice = phaseEndNotice(this.previousTimer, timer);
    this.previousTimer = timer;
    if (notice === null || !this.preferences().interval) return;
    this.pending.set(notice.key, notice);
    this.enqueue(() => notice);
  }

  /** Tries every pending phase-end notice and today's task summary, as the preferences allow. */
  scan(): void {
    if (!this.active) return;
    const preferences = this.preferences();
    if (preferences.interval) {
      for (const notice of this.pending.values()) this.enqueue(() => notice);
    }
    if (preferences.tasks) {
      this.enqueue(() =>
        taskSummaryNotice(this.env.readWorkspace().tasks, dayKeyOf(this.env.now())),
      );
    }
  }

  /** Resolves once every attempt queued so far has finished. */
  settled(): Promise<void> {
    return this.attempts;
  }

  private preferences() {
    return noticePreferences(this.env.readWorkspace().settings);
  }

  private enqueue(noticeNow: () => DesktopNotice | null): void {
    this.attempts = this.attempts.then(async () => {
      const notice = this.active ? noticeNow() : null;
      if (notice !== null) await this.attempt(notice);
    });
  }

  private async attempt(notice: DesktopNotice): Promise<void> {
    if (!this.active || !this.preferences()[notice.kind]) return;
    if (hasSent(this.log, notice.key)) {
      this.pending.delete(notice.key);
      return;
    }
    const failedAt = this.failedAt.get(notice.key);
    if (failedAt !== undefined && this.env.monotonic() - failedAt < RETRY_PAUSE_MS) return;

    let sentAt: string;
    try {
      if (!(await this.env.service.queryPermission())) return;
      sentAt = toInstant(this.env.now());
      await this.env.service.notify(notice.title, notice.body);
    } catch {
      this.failedAt.set(notice.key, this.env.monotonic());
      this.env.onError(SEND_FAILED_TEXT);
      return;
    }

    this.log = withSent(this.log, notice.key, sentAt);
    this.failedAt.delete(notice.key);
    this.pending.delete(notice.key);
    this.env.onError(this.storeLog() ? null : LOG_WRITE_FAILED_TEXT);
  }

  private storeLog(): boolean {
    try {
      const storage = this.env.storage();
      if (!storage) return false;
      storage.setItem(SENT_LOG_KEY, sentLogText(this.log));
      return true;
    } catch {
      return false;
    }
  }
}
