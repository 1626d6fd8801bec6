import type { Workspace } from "../document";

/** Equality of two JSON values, members in any order. */
function sameJson(a: unknown, b: unknown): boolean {
  if (a === b) return true;
  if (typeof a !== "object" || typeof b !== "object" || a === null || b === null) return false;
  if (Array.isArray(a) || Array.isArray(b)) {
    if (!Array.isArray(a) || !Array.isArray(b) || a.length !== b.length) return false;
    return a.every((item, index) => sameJson(item, b[index]));
  }
  return sameMembers(a as Record<string, unknown>, b as Record<string, unknown>, []);
}

function sameMembers(
  a: Record<string, unknown>,
  b: Record<string, unknown>,
  aside: readonly string[],
): boolean {
  const keys = Object.keys(a).filter((key) => !aside.includes(key));
  if (keys.length !== Object.keys(b).filter((key) => !aside.includes(key)).length) return false;
  return keys.every((key) => Object.hasOwn(b, key) && sameJson(a[key], b[key]));
}

/**
 * Whether a restore of `workspace`, read from `text` by readBackupText, may store the text's own
 * workspace with only its revision and timer replaced: true when that workspace, read as plain
 * JSON, holds exactly the members and values of `workspace` apart from those two. It does not
 * when reading changed something (a title trimmed).
 */
export function storesAsWritten(text: string, workspace: Workspace): boolean {
  try {
    const value: unknown = JSON.parse(text.startsWith("\uFEFF") ? text.slice(1) : text);
    if (typeof value !== "object" || value === null || Array.isArray(value)) return false;
    const written = Object.hasOwn(value, "format")
      ? (value as { workspace?: unknown }).workspace
      : value;
    if (typeof written !== "object" || written === null || Array.isArray(written)) return false;
    return sameMembers(
      written as Record<string, unknown>,
      workspace as unknown as Record<string, unknown>,
      ["revision", "timer"],
    );
  } catch {
    return false;
  }
}
