import type { DrivenTimer } from "./timerActions";
import type { TimerDriver } from "./timerDriver";

export const LAST_STRETCH_FAILED_MESSAGE =
  "Não foi possível gravar o último trecho de estudo. Tente fechar novamente.";
export const PAUSE_BEFORE_CLOSE_FAILED_MESSAGE =
  "Não foi possível salvar o cronômetro antes de fechar. Tente novamente.";
export const CLOSE_FAILED_MESSAGE = "Não foi possível concluir o fechamento.";
export const CLOSE_SETUP_FAILED_MESSAGE =
  "Não foi possível preparar o salvamento ao fechar. Os checkpoints continuam ativos.";

/** The desktop window service: close requests of the main window can be vetoed. */
export interface WindowCloseService {
  /** Subscribes; while subscribed every close request is vetoed and reported to `handler`. */
  onCloseRequested(handler: () => void): Promise<() => void>;
  /** Closes the window for good. */
  closeWindow(): Promise<void>;
}

/**
 * Vetoes the desktop window's close requests until the last stretch of a running timer is
 * stored and the timer is paused, then closes the window.
 */
export class DesktopCloseGuard {
  private unsubscribe: (() => void) | null = null;
  private closing = false;
  private released = false;

  constructor(
    private readonly driver: TimerDriver,
    private readonly readTimer: () => DrivenTimer,
    private readonly service: WindowCloseService,
  ) {}

  async install(): Promise<void> {
    try {
      const unsubscribe = await this.service.onCloseRequested(() => void this.closeRequested());
      if (this.released) unsubscribe();
      else this.unsubscribe = unsubscribe;
    } catch {
      if (!this.released) this.driver.setMessage(CLOSE_SETUP_FAILED_MESSAGE);
    }
  }

  /** Runs the close sequence unless one is already under way. */
  async closeRequested(): Promise<void> {
    if (this.closing || this.released) return;
    this.closing = true;
    try {
      if ((await this.driver.checkpoint()) === false) throw LAST_STRETCH_FAILED_MESSAGE;
      if (this.readTimer().status === "running" && this.driver.snapshot.isOwner) {
        const paused = await this.driver.dispatchQuietly({
          type: "timer.pause",
          ownerId: this.driver.ownerId,
        });
        if (!paused) throw PAUSE_BEFORE_CLOSE_FAILED_MESSAGE;
      }
      this.unsubscribe?.();
      this.unsubscribe = null;
      await this.service.closeWindow();
    } catch (failure) {
      this.driver.setMessage(failureText(failure));
      // A window that failed to close must keep guarding its next close request.
      if (this.unsubscribe === null && !this.released) await this.install();
    } finally {
      this.closing = false;
    }
  }

  /** Tear-down: stop intercepting close requests. */
  release(): void {
    this.released = true;
    this.unsubscribe?.();
    this.unsubscribe = null;
  }
}

function failureText(failure: unknown): string {
  if (typeof failure === "string" && failure) return failure;
  if (failure instanceof Error && failure.message) return failure.message;
  return CLOSE_FAILED_MESSAGE;
}
