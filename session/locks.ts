export const WORKSPACE_LOCK = "orbel:workspace";
export const TIMER_OWNER_LOCK = "orbel:timer-owner";

export function pageLocks(): LockManager | null {
  return globalThis.navigator?.locks ?? null;
}

/** Runs the job holding the workspace lock, or without it where the page has no Web Locks. */
export async function withWorkspaceLock<T>(
  locks: LockManager | null,
  job: () => Promise<T>,
): Promise<T> {
  if (!locks) {
    return job();
  }
  return await locks.request(WORKSPACE_LOCK, { mode: "exclusive" }, job);
}

/**
 * True only when the lock manager shows no other tab: nobody drives the timer
 * and nobody waits for the timer or the workspace. Without the query the answer
 * is that other tabs may exist.
 */
export async function noOtherTab(locks: LockManager | null): Promise<boolean> {
  if (!locks || typeof locks.query !== "function") {
    return false;
  }
  try {
    const snapshot = await locks.query();
    const timerHeld = (snapshot.held ?? []).some((lock) => lock.name === TIMER_OWNER_LOCK);
    const waiting = (snapshot.pending ?? []).some(
      (lock) => lock.name === TIMER_OWNER_LOCK || lock.name === WORKSPACE_LOCK,
    );
    return !timerHeld && !waiting;
  } catch {
    return false;
  }
}
