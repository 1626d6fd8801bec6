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

// The workspace as written in each backup text readBackupText read, kept with the workspace it
// gave: offering that workspace then compares it with the text without parsing megabytes again.
// Records already in their stored form are the very objects of both, so the comparison is quick.
const writtenByWorkspace = new WeakMap<Workspace, { text: string; written: unknown }>();

/** Remembers the workspace value as written in `text`, which readBackupText read as `workspace`. */
export function rememberWritten(workspace: Workspace, text: string, written: unknown): void {
  writtenByWorkspace.set(workspace, { text, written });
}

/** The workspace value written in a backup text: the envelope's, or the whole bare document. */
export function writtenWorkspace(value: unknown): unknown {
  if (typeof value !== "object" || value === null || Array.isArray(value)) return undefined;
  return Object.hasOwn(value, "format") ? (value as { workspace?: unknown }).workspace : value;
}

function parsedWrittenWorkspace(text: string): unknown {
  try {
    return writtenWorkspace(JSON.parse(text.startsWith("\uFEFF") ? text.slice(1) : text));
  } catch {
    return undefined;
  }
}

/**
 * Whether a restore of `workspace`, read from `text` by readBackupText, may store the text's own
 * workspace with only its revision and timer replaced: true when that workspace, read as plain
 * JSON, holds exactly the members and values of `workspace` apart from those two. It does not
 * when reading changed something (a title trimmed).
 */
export function storesAsWritten(text: string, workspace: Workspace): boolean {
  const remembered = writtenByWorkspace.get(workspace);
  const written = remembered?.text === text ? remembered.written : parsedWrittenWorkspace(text);
  if (typeof written !== "object" || written === null || Array.isArray(written)) return false;
  try {
    return sameMembers(
      written as Record<string, unknown>,
      workspace as unknown as Record<string, unknown>,
      ["revision", "timer"],
    );
  } catch {
    return false;
  }
}
