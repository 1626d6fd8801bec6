export { serializeBackup } from "./serializeBackup";
export { readBackupText } from "./readBackupText";
export { prepareRestore } from "./prepareRestore";
export { storesAsWritten } from "./storesAsWritten";
export { makeTimerSafe, withSafeTimer } from "./safeTimer";
export { BACKUP_FORMAT, BACKUP_VERSION, type BackupEnvelope } from "./backupEnvelope";
export {
  INVALID_EXPORTED_AT,
  UNREADABLE_BACKUP_JSON,
  INVALID_BACKUP_ENVELOPE,
  INVALID_BACKUP_WORKSPACE,
  UNSAFE_RESTORE_REVISION,
} from "./backupMessages";
