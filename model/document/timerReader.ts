import { TIMER_PHASES, TIMER_STATUSES } from "./enums";
import {
  hasOnlyMembers,
  isIdentifierOrNull,
  isInstantText,
  isObject,
  isOneOf,
} from "./readerChecks";
import { isConsistentTimer } from "./timerRules";
import type { TimerState } from "./types";
import { isDayBuckets, isDuration, isPhaseLength } from "./valueForms";

// The timer read by hand with exactly the rules of timerStateSchema (the tests hold the two to
// the same results), so that opening the workspace needs no schema.

const isTimerPhase = isOneOf(TIMER_PHASES);
const isTimerStatus = isOneOf(TIMER_STATUSES);

const TIMER_MEMBERS = new Set([
  "phase",
  "status",
  "phaseId",
  "subjectId",
  "subjectTitle",
  "durationMs",
  "elapsedMs",
  "startedAt",
  "dayBuckets",
  "ownerId",
]);

/** The timer as timerStateSchema gives it, or null where the schema fails. */
export function readTimer(value: unknown): TimerState | null {
  if (!isObject(value) || !hasOnlyMembers(value, TIMER_MEMBERS)) return null;
  const { phase, status, phaseId, subjectId, subjectTitle, durationMs, elapsedMs } = value;
  const { startedAt, dayBuckets, ownerId } = value;
  if (!isTimerPhase(phase) || !isTimerStatus(status)) return null;
  if (!isIdentifierOrNull(phaseId) || !isIdentifierOrNull(subjectId)) return null;
  if (typeof subjectTitle !== "string" || !isPhaseLength(durationMs) || !isDuration(elapsedMs)) {
    return null;
  }
  if (startedAt !== null && !isInstantText(startedAt)) return null;
  if (!isDayBuckets(dayBuckets) || !isIdentifierOrNull(ownerId)) return null;
  const timer = {
    phase,
    status,
    phaseId,
    subjectId,
    subjectTitle,
    durationMs,
    elapsedMs,
    startedAt,
    dayBuckets,
    ownerId,
  };
  return isConsistentTimer(timer) ? timer : null;
}
