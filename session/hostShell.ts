/**
 * The desktop host's shell services: the main window's close veto and close, and desktop
 * notifications, over the one host client. Each resolves with the call's result and rejects
 * with the host's Portuguese text as a plain string.
 */
import { callHost } from "./bridge/hostClient";

/** Sent to `window` when a close request was vetoed because the page intercepts it. */
export const CLOSE_REQUESTED_EVENT = "ivra:close-requested";

/**
 * While intercepted, the host vetoes every close request of the main window (title bar,
 * window manager) and sends CLOSE_REQUESTED_EVENT instead. A page load clears it.
 */
export function interceptWindowClose(intercept: boolean): Promise<null> {
  return callHost("window_intercept_close", { intercept });
}

/** Closes the main window for good, intercepted or not; the program then ends. */
export function closeWindow(): Promise<null> {
  return callHost("window_close");
}

/**
 * Has the host draw its toolkit's own parts of the window (title bar, the date picker's
 * calendar) dark or light, to match the page's theme.
 */
export function setWindowDarkTheme(dark: boolean): Promise<null> {
  return callHost("window_dark_theme", { dark });
}

/** Listens for vetoed close requests; returns the function that stops listening. */
export function onWindowCloseRequested(handler: () => void): () => void {
  const listener = () => handler();
  window.addEventListener(CLOSE_REQUESTED_EVENT, listener);
  return () => window.removeEventListener(CLOSE_REQUESTED_EVENT, listener);
}

/** True when the system can show notifications (a notification server answers). */
export function queryNotificationPermission(): Promise<boolean> {
  return callHost("notification_permission");
}

/** The system has no separate grant step: this asks the same question as the query. */
export function requestNotificationPermission(): Promise<boolean> {
  return callHost("notification_request_permission");
}

/** Resolves once the notification server took the notification; rejects with a text if not. */
export function notify(title: string, body: string): Promise<null> {
  return callHost("notification_notify", { title, body });
}
