import { findCrossRecordProblem } from "./crossRecordRules";
import { readWorkspaceRecords } from "./documentReader";
import type { Workspace } from "./types";

// Documents this module gave out as valid. Documents are never changed in place, so one of these
// is still valid when it comes back (a previewed backup restored, a document stored again).
const validDocuments = new WeakSet<object>();

/**
 * Validates and normalises a workspace document read from anywhere. Returns a new document with
 * trimmed titles, or null when anything about it is invalid. Never throws. A document this
 * function already gave out comes back as it is, without being checked again.
 */
export function parseWorkspace(value: unknown): Workspace | null {
  if (isKnownValid(value)) return value;
  try {
    // The same rules as workspaceSchema: the records, then the rules across records.
    const workspace = readWorkspaceRecords(value);
    if (workspace === null || findCrossRecordProblem(workspace) !== null) return null;
    return vouchFor(workspace);
  } catch {
    return null;
  }
}

function isKnownValid(value: unknown): value is Workspace {
  return typeof value === "object" && value !== null && validDocuments.has(value);
}

/**
 * `next`, a copy of a known valid document changed in a way that keeps every rule, known as valid
 * from now on. A copy of a document not known as valid stays unknown.
 */
export function keepsValidity(from: Workspace, next: Workspace): Workspace {
  return validDocuments.has(from) ? vouchFor(next) : next;
}

function vouchFor(workspace: Workspace): Workspace {
  validDocuments.add(workspace);
  return workspace;
}
