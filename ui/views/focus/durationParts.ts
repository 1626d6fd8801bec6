/** The three inputs of a duration field, largest first. */
export const DURATION_UNITS = [
  { key: "hours", name: "Horas", unit: "h", max: 999, weightMs: 3_600_000 },
  { key: "minutes", name: "Minutos", unit: "min", max: 59, weightMs: 60_000 },
  { key: "seconds", name: "Segundos", unit: "s", max: 59, weightMs: 1_000 },
] as const;

export type DurationUnit = (typeof DURATION_UNITS)[number];

/** The number an input shows: whole hours, then minutes and seconds modulo 60. */
export function shownPart(valueMs: number, unit: DurationUnit): number {
  const whole = Math.floor(valueMs / unit.weightMs);
  return unit.key === "hours" ? whole : whole % 60;
}

/**
 * Whether an input's text is one the field takes: empty (counted as 0) or a whole number. A
 * fraction would change the value by a part of the unit that no input shows, so it is refused.
 */
export function isWholeEntry(entry: string): boolean {
  return /^\s*\d*\s*$/.test(entry);
}

/**
 * The duration after one input changed to `entry`: the difference to the number shown, times the
 * input's weight, is added to the old value. An empty entry counts as 0; an entry that is not a
 * whole number, or too large to be a finite number, leaves the value as it was.
 */
export function changePart(valueMs: number, unit: DurationUnit, entry: string): number {
  if (!isWholeEntry(entry)) return valueMs;
  const typed = entry.trim() === "" ? 0 : Number(entry);
  if (!Number.isSafeInteger(typed)) return valueMs;
  return valueMs + (typed - shownPart(valueMs, unit)) * unit.weightMs;
}
