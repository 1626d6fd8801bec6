import { closeWindow, interceptWindowClose, onWindowCloseRequested } from "../hostShell";
import type { WindowCloseService } from "./desktopCloseGuard";

/**
 * The desktop host's window service: while the page intercepts close requests, the host vetoes
 * them and tells the page; the page then closes the window itself. Calls go to the host one
 * after another, so a later interception never overtakes an earlier release.
 */
export function desktopWindowService(): WindowCloseService {
  let calls: Promise<unknown> = Promise.resolve();
  const inOrder = <T>(send: () => Promise<T>): Promise<T> => {
    const next = calls.then(send);
    calls = next.catch(() => undefined);
    return next;
  };

  return {
    async onCloseRequested(handler) {
      const stopListening = onWindowCloseRequested(handler);
      try {
        await inOrder(() => interceptWindowClose(true));
      } catch (failure) {
        stopListening();
        throw failure;
      }
      return () => {
        stopListening();
        void inOrder(() => interceptWindowClose(false)).catch(() => undefined);
      };
    },
    async closeWindow() {
      await inOrder(closeWindow);
    },
  };
}
