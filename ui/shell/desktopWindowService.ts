import type { WindowCloseService } from "./desktopCloseGuard";

const CLOSE_REQUESTED_EVENT = "ivra:close-requested";

/**
 * The desktop host's window service: while the page intercepts close requests, the host vetoes
 * them and tells the page through a window event; the page then closes the window itself.
 * Calls go to the host one after another, so a later interception never overtakes an earlier
 * release.
 */
export function desktopWindowService(): WindowCloseService {
  let calls: Promise<unknown> = Promise.resolve();
  const call = (name: string, args?: Record<string, unknown>): Promise<unknown> => {
    const next = calls.then(() => {
      const bridge = window.__IVRA_HOST__;
      if (!bridge) throw new Error("O aplicativo de computador não está disponível nesta página.");
      return bridge.invoke(name, args);
    });
    calls = next.catch(() => undefined);
    return next;
  };

  return {
    async onCloseRequested(handler) {
      const listener = () => handler();
      window.addEventListener(CLOSE_REQUESTED_EVENT, listener);
      try {
        await call("window_intercept_close", { intercept: true });
      } catch (failure) {
        window.removeEventListener(CLOSE_REQUESTED_EVENT, listener);
        throw failure;
      }
      return () => {
        window.removeEventListener(CLOSE_REQUESTED_EVENT, listener);
        void call("window_intercept_close", { intercept: false }).catch(() => undefined);
      };
    },
    async closeWindow() {
      await call("window_close");
    },
  };
}
