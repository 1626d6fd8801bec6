import { isInstant, parseWorkspace, type Instant, type Workspace } from "../document";
import { BACKUP_FORMAT, BACKUP_VERSION, type BackupEnvelope } from "./backupEnvelope";
import { INVALID_BACKUP_WORKSPACE, INVALID_EXPORTED_AT } from "./backupMessages";
import { withSafeTimer } from "./safeTimer";

/** The backup text of a workspace: the envelope as JSON indented by two spaces. */
export function serializeBackup(
  workspace: Workspace,
  exportedAt: Instant = new Date().toISOString(),
): string {
  if (typeof exportedAt !== "string" || !isInstant(exportedAt)) {
    throw new Error(INVALID_EXPORTED_AT);
  }
  const validated = parseWorkspace(workspace);
  if (validated === null) throw new Error(INVALID_BACKUP_WORKSPACE);
  const envelope: BackupEnvelope = {
    format: BACKUP_FORMAT,
    version: BACKUP_VERSION,
    exportedAt,
    workspace: withSafeTimer(validated),
  };
  return JSON.stringify(envelope, null, 2);
}
