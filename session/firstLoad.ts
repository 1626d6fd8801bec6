import { isDesktopHost, loadWorkspaceText, type HostText } from "./hostBridge";

let sent: Promise<HostText | null> | null = null;

/**
 * Sends the desktop store's first `load_workspace` as the page starts, before its first render,
 * so that the host reads the database and the text travels while the page lays out its frame
 * instead of after it. Does nothing outside the desktop host or once sent.
 */
export function startFirstLoad(): void {
  if (sent !== null || !isDesktopHost()) return;
  sent = loadWorkspaceText();
  // The store's first load reports a failure when it takes the answer.
  sent.then(
    () => performance.mark("ivra:first-load-answer"),
    () => undefined,
  );
}

/** The answer to the load sent by `startFirstLoad`, given once; null when there is none. */
export function takeFirstLoad(): Promise<HostText | null> | null {
  const taken = sent;
  sent = null;
  return taken;
}
