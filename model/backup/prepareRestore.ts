import { parseWorkspace, type Workspace } from "../document";
import { INVALID_BACKUP_WORKSPACE, UNSAFE_RESTORE_REVISION } from "./backupMessages";
import { withSafeTimer } from "./safeTimer";

/**
 * The document to store in place of the current one: the restored workspace, validated, with its
 * timer made safe and a revision one above the current one (the backup's own revision is dropped,
 * so the store's revision check accepts it).
 */
export function prepareRestore(workspace: unknown, currentRevision: number): Workspace {
  if (
    !Number.isSafeInteger(currentRevision) ||
    currentRevision < 0 ||
    currentRevision >= Number.MAX_SAFE_INTEGER
  ) {
    throw new Error(UNSAFE_RESTORE_REVISION);
  }
  const validated = parseWorkspace(workspace);
  if (validated === null) throw new Error(INVALID_BACKUP_WORKSPACE);
  return { ...withSafeTimer(validated), revision: currentRevision + 1 };
}
