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
export { TIMER_OWNER_LOCK, WORKSPACE_LOCK } from "./locks";
export { DRAFTS_KEY, draftsPending } from "./drafts";
export { canonicalSeedForm } from "./seed";
