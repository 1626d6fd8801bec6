import { sumBuckets } from "./valueForms";

interface TimerFields {
  phase: string;
  status: string;
  phaseId: string | null;
  startedAt: string | null;
  ownerId: string | null;
  durationMs: number;
  elapsedMs: number;
  dayBuckets: Record<string, number>;
}

/** The consistency rules between the timer's own fields. */
export function isConsistentTimer(timer: TimerFields): boolean {
  const bucketTotal = sumBuckets(timer.dayBuckets);
  if (timer.elapsedMs > timer.durationMs) return false;
  if (timer.status === "idle") {
    if (timer.phaseId !== null || timer.startedAt !== null || timer.ownerId !== null) return false;
    if (timer.elapsedMs !== 0 || bucketTotal !== 0) return false;
  } else if (timer.phaseId === null || timer.startedAt === null) {
    return false;
  }
  if (timer.phase === "focus" ? Math.abs(bucketTotal - timer.elapsedMs) >= 1 : bucketTotal !== 0) {
    return false;
  }
  if (timer.status === "running" && timer.ownerId === null) return false;
  if (timer.status === "finished" && Math.abs(timer.elapsedMs - timer.durationMs) >= 1) {
    return false;
  }
  return true;
}
