import { createBridgeClient } from "./bridgeClient";
import type { HostCallName, HostCalls } from "./hostCalls";
import type { InvokeOptions, IvraHost } from "./transport";

export const NO_HOST_TEXT = "O aplicativo de computador não está disponível nesta página.";

function hostObject(): IvraHost | undefined {
  return typeof window === "undefined" ? undefined : window.__IVRA_HOST__;
}

/** True inside the desktop host; the host defines its object before any page script runs. */
export function isDesktopHost(): boolean {
  return hostObject() !== undefined;
}

/**
 * Hands the host the page's client of its bridge; the first bundle to load does it, and later
 * calls (another copy of this module) change nothing.
 */
export function connectToHost(): void {
  hostObject()?.connect?.(createBridgeClient);
}
connectToHost();

/**
 * Calls the host: resolves with the call's answer and rejects with the learner-facing text, a
 * plain string (an Error from the transport gives its message).
 */
export async function callHost<K extends HostCallName>(
  name: K,
  ...[args, options]: HostCalls[K]["args"] extends Record<string, never>
    ? [args?: HostCalls[K]["args"], options?: InvokeOptions]
    : [args: HostCalls[K]["args"], options?: InvokeOptions]
): Promise<HostCalls[K]["answer"]> {
  const host = hostObject();
  if (!host) throw NO_HOST_TEXT;
  try {
    const sent = args ?? {};
    return (await (options
      ? host.invoke(name, sent, options)
      : host.invoke(name, sent))) as HostCalls[K]["answer"];
  } catch (reason) {
    throw reason instanceof Error ? reason.message : reason;
  }
}
