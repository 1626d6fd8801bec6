/**
 * Page-side clients of the desktop host's shell services: the main window's close veto and
 * close, and desktop notifications. Each function sends one call through the host's bridge and
 * returns its promise unchanged: resolved with the call's result, rejected with the host's
 * Portuguese text as a plain string.
 */
import type { IvraHost } from "./hostBridge";

/** Sent to `window` when a close request was vetoed because the page intercepts it. */
export const CLOSE_REQUESTED_EVENT = "ivra:close-requested";

const NO_HOST = "O aplicativo de computador não está disponível nesta página.";

function call<T>(name: string, args?: Record<string, unknown>): Promise<T> {
  const host: IvraHost | undefined =
    typeof window === "undefined" ? undefined : window.__IVRA_HOST__;
  if (!host) return Promise.reject(NO_HOST);
  return host.invoke(name, args) as Promise<T>;
}

/**
 * While intercepted, the host vetoes every close request of the main window (title bar,
 * window manager) and sends CLOSE_REQUESTED_EVENT instead. A page load clears it.
 */
export function interceptWindowClose(intercept: boolean): Promise<null> {
  return call<null>("window_intercept_close", { intercept });
}

/** Closes the main window for good, intercepted or not; the program then ends. */
export function closeWindow(): Promise<null> {
  return call<null>("window_close");
}

/** Listens for vetoed close requests; returns the function that stops listening. */
export function onWindowCloseRequested(handler: () => void): () => void {
  const listener = () => handler();
  window.addEventListener(CLOSE_REQUESTED_EVENT, listener);
  return () => window.removeEventListener(CLOSE_REQUESTED_EVENT, listener);
}

/** True when the system can show notifications (a notification server answers). */
export function queryNotificationPermission(): Promise<boolean> {
  return call<boolean>("notification_permission");
}

/** The system has no separate grant step: this asks the same question as the query. */
export function requestNotificationPermission(): Promise<boolean> {
  return call<boolean>("notification_request_permission");
}

/** Resolves once the notification server took the notification; rejects with a text if not. */
export function notify(title: string, body: string): Promise<null> {
  return call<null>("notification_notify", { title, body });
}
