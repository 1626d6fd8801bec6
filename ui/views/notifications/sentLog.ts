import { isInstant, instantTime, type Instant } from "../../../model";

/** Local-storage key of the record of sent notices. */
export const SENT_LOG_KEY = "ivra.desktop.notifications.v1";

const MAX_MEMBERS = 512;
const MAX_AGE_MS = 3_888_000_000; // 45 days
const KEPT_KEY = /^(interval:|tasks:\d{4}-\d{2}-\d{2}$)/;

/** Notice key to the instant its sending began, oldest first. */
export type SentLog = ReadonlyArray<readonly [key: string, sentAt: Instant]>;

function isRecord(value: unknown): value is Record<string, unknown> {
  return typeof value === "object" && value !== null && !Array.isArray(value);
}

/** The stored log, or the empty log when the text is missing, unreadable or of another shape. */
export function parseSentLog(text: string | null): SentLog {
  if (text === null) return [];
  let value: unknown;
  try {
    value = JSON.parse(text);
  } catch {
    return [];
  }
  if (!isRecord(value) || value.version !== 1 || !isRecord(value.sent)) return [];
  const members = Object.entries(value.sent).filter(
    (member): member is [string, string] =>
      KEPT_KEY.test(member[0]) && typeof member[1] === "string" && isInstant(member[1]),
  );
  return members.slice(-MAX_MEMBERS);
}

export function readSentLog(storage: Storage | null): SentLog {
  try {
    return parseSentLog(storage?.getItem(SENT_LOG_KEY) ?? null);
  } catch {
    return [];
  }
}

export function hasSent(log: SentLog, key: string): boolean {
  return log.some(([sentKey]) => sentKey === key);
}

/**
 * The log with `key` sent at `sentAt`: members older than 45 days before it dropped, the rest
 * ordered by time and cut to the newest 512.
 */
export function withSent(log: SentLog, key: string, sentAt: Instant): SentLog {
  const time = instantTime(sentAt);
  const kept = log.filter(
    ([sentKey, at]) => sentKey !== key && instantTime(at) >= time - MAX_AGE_MS,
  );
  kept.push([key, sentAt]);
  kept.sort((a, b) => instantTime(a[1]) - instantTime(b[1]));
  return kept.slice(-MAX_MEMBERS);
}

export function sentLogText(log: SentLog): string {
  return JSON.stringify({ version: 1, sent: Object.fromEntries(log) });
}
