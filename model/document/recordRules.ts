// The rules of single records that are not about one member's form, shared by the record
// schemas and the hand-written document reader.
import { instantTime, sumBuckets } from "./valueForms";

/** A task is done exactly when it has a completion instant. */
export function consistentTask(task: { completedAt: string | null; status: string }): boolean {
  return (task.completedAt !== null) === (task.status === "done");
}

/** An absolute URL with scheme HTTP or HTTPS, as the WHATWG URL parser reads it. */
export function isWebLink(url: string): boolean {
  try {
    const { protocol } = new URL(url);
    return protocol === "http:" || protocol === "https:";
  } catch {
    return false;
  }
}

/** Whether instant a is earlier than instant b, as time values. */
function isEarlier(a: string, b: string): boolean {
  // The texts the system writes (UTC, milliseconds) compare as plain text, which is quicker.
  if (a.length === 24 && b.length === 24 && a.endsWith("Z") && b.endsWith("Z")) return a < b;
  return instantTime(a) < instantTime(b);
}

/** A session ends no earlier than it starts, and its days add up to its duration. */
export function consistentSession(session: {
  startedAt: string;
  endedAt: string;
  durationMs: number;
  dayBuckets: Record<string, number>;
}): boolean {
  return (
    !isEarlier(session.endedAt, session.startedAt) &&
    Math.abs(sumBuckets(session.dayBuckets) - session.durationMs) < 1
  );
}
