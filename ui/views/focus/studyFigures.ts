/** Sum of the sessions' recorded durations. */
export function recordedTotal(sessions: readonly { durationMs: number }[]): number {
  return sessions.reduce((sum, session) => sum + session.durationMs, 0);
}

/** How full the current interval is, in percent, between 0 and 100. */
export function intervalProgress(elapsedMs: number, durationMs: number): number {
  const percent = (elapsedMs / Math.max(durationMs, 1)) * 100;
  return Math.min(100, Math.max(0, percent));
}
