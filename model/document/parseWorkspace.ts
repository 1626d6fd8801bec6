import { findCrossRecordProblem } from "./crossRecordRules";
import type { Workspace } from "./types";
import { workspaceRecordsSchema } from "./workspaceSchema";

/**
 * Validates and normalises a workspace document read from anywhere. Returns a new document with
 * trimmed titles, or null when anything about it is invalid. Never throws.
 */
export function parseWorkspace(value: unknown): Workspace | null {
  try {
    // The same rules as workspaceSchema, in two steps: a refinement on the root object would
    // make zod take a slower path over the whole document.
    const result = workspaceRecordsSchema.safeParse(value);
    if (!result.success || findCrossRecordProblem(result.data) !== null) return null;
    return result.data;
  } catch {
    return null;
  }
}
