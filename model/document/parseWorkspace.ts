import type { Workspace } from "./types";
import { workspaceSchema } from "./workspaceSchema";

/**
 * Validates and normalises a workspace document read from anywhere. Returns a new document with
 * trimmed titles, or null when anything about it is invalid. Never throws.
 */
export function parseWorkspace(value: unknown): Workspace | null {
  try {
    const result = workspaceSchema.safeParse(value);
    return result.success ? result.data : null;
  } catch {
    return null;
  }
}
