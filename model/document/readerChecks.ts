import { isInstant } from "./valueForms";

// The checks the hand-written document readers share: member sets and order, and the forms of
// single values, as the schemas judge them.

export type Input = Record<string, unknown>;

export function isObject(value: unknown): value is Input {
  return typeof value === "object" && value !== null && !Array.isArray(value);
}

// Every enumerable member, inherited ones too, as the schemas look at them.
export function hasOnlyMembers(value: Input, members: ReadonlySet<string>): boolean {
  for (const key in value) if (!members.has(key)) return false;
  return true;
}

/**
 * Whether a plain object has exactly these members, in this order. A record read from a document
 * this system wrote has them so, and once its reader accepts it, it is given out as it is rather
 * than copied: a large document is then read without a second set of records to allocate and
 * collect. Documents are never changed in place, so sharing the parsed record is safe.
 */
export function hasMembersInOrder(value: Input, members: readonly string[]): boolean {
  if (Object.getPrototypeOf(value) !== Object.prototype) return false;
  let index = 0;
  for (const key in value) if (key !== members[index++]) return false;
  return index === members.length;
}

export function isIdentifier(value: unknown): value is string {
  return typeof value === "string" && value.length >= 1;
}

export function isIdentifierOrNull(value: unknown): value is string | null {
  return value === null || isIdentifier(value);
}

export function isInstantText(value: unknown): value is string {
  return typeof value === "string" && isInstant(value);
}

/** The title trimmed, or null when it is not a text or nothing is left. */
export function trimmedTitle(value: unknown): string | null {
  if (typeof value !== "string") return null;
  const title = value.trim();
  return title.length >= 1 ? title : null;
}

export function isOneOf<T extends string>(values: readonly T[]): (value: unknown) => value is T {
  const known = new Set<unknown>(values);
  return (value): value is T => known.has(value);
}

export function isCount(value: unknown): value is number {
  return Number.isSafeInteger(value) && (value as number) >= 0;
}

export function isTextList(value: unknown): value is string[] {
  if (!Array.isArray(value)) return false;
  for (const item of value) if (typeof item !== "string") return false;
  return true;
}
