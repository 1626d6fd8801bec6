import { findCrossRecordProblem } from "./crossRecordRules";
import { readWorkspaceRecords } from "./readWorkspace";
import type { Workspace } from "./types";

/**
 * Validates and normalises a workspace document read from anywhere. Returns a new document with
 * trimmed titles, or null when anything about it is invalid. Never throws.
 */
export function parseWorkspace(value: unknown): Workspace | null {
  try {
    // The rules of workspaceSchema, in two steps: the records (read by hand, with the very rules
    // and output of workspaceRecordsSchema), then the rules across records.
    const workspace = readWorkspaceRecords(value);
    if (workspace === null || findCrossRecordProblem(workspace) !== null) return null;
    return workspace;
  } catch {
    return null;
  }
}
