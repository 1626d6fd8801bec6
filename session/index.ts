// The session's public face: what the shell, the views and the tests outside session/ use.
export { StudyProvider } from "./StudyProvider";
export { useStudy } from "./useStudy";
export type { StudyValue } from "./studyContext";
export type { StorageKind } from "./workspaceStore";
export {
  createBackup,
  isDesktopHost,
  loadWorkspace,
  openDataFolder,
  readBackup,
  readDesktopInfo,
  saveWorkspace,
  type BackupInfo,
  type DesktopInfo,
  type IvraHost,
} from "./hostBridge";
export {
  CLOSE_REQUESTED_EVENT,
  closeWindow,
  interceptWindowClose,
  notify,
  onWindowCloseRequested,
  queryNotificationPermission,
  requestNotificationPermission,
} from "./hostShell";
export {
  WORKSPACE_KEY,
  readStoredWorkspace,
  writeStoredWorkspace,
  type StoredWorkspace,
} from "./browserCopy";
export {
  COORDINATION_DATABASE,
  CoordinationUnavailableError,
  coordinatedUpdate,
  openCoordinationDatabase,
} from "./coordination";
export { TIMER_OWNER_LOCK, WORKSPACE_LOCK, pageLocks } from "./locks";
export { DRAFTS_KEY, draftsPending } from "./drafts";
export { canonicalSeedForm } from "./seed";
export { TimerDriver, type TimerDriverOptions, type TimerDriverState } from "./timer/timerDriver";
export { DesktopCloseGuard, type WindowCloseService } from "./timer/desktopCloseGuard";
export { desktopWindowService } from "./timer/desktopWindowService";
export type { DispatchTimerAction, DrivenTimer, TimerAction } from "./timer/timerActions";
