// The session's public face: what the shell, the views and their tests use. Everything else in
// session/ is internal (the lint configuration keeps ui/ to this file).
export { StudyProvider } from "./StudyProvider";
export { startFirstLoad } from "./firstLoad";
export { useStudy } from "./useStudy";
export { StudyContext, type StudyValue } from "./studyContext";
export type { StorageKind } from "./workspaceStore";
export {
  createBackup,
  isDesktopHost,
  openDataFolder,
  readBackup,
  readDesktopInfo,
  type BackupInfo,
  type DesktopInfo,
} from "./hostBridge";
export { offerBackupToHost } from "./heldBackups";
export { notify, queryNotificationPermission, requestNotificationPermission } from "./hostShell";
export { pageLocks } from "./locks";
export { DRAFTS_KEY } from "./drafts";
export { TimerDriver, type TimerDriverOptions, type TimerDriverState } from "./timer/timerDriver";
export { DesktopCloseGuard, type WindowCloseService } from "./timer/desktopCloseGuard";
export { desktopWindowService } from "./timer/desktopWindowService";
export type { DispatchTimerAction, DrivenTimer } from "./timer/timerActions";
