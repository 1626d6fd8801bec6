/** The host commands, one function each, over the one host client (bridge/hostClient.ts). */
import { callHost } from "./bridge/hostClient";
import type { BackupInfo, DesktopInfo } from "./bridge/hostCalls";
import type { HostHeldText, HostText } from "./bridge/pieces";

export { isDesktopHost } from "./bridge/hostClient";
export type { BackupInfo, DesktopInfo } from "./bridge/hostCalls";
export {
  joinHostText,
  jsonPiece,
  type HostHeldText,
  type HostText,
  type PiecedText,
  type TextPiece,
} from "./bridge/pieces";
export type { IvraHost } from "./bridge/transport";

export function loadWorkspace(): Promise<string | null> {
  return callHost("load_workspace") as Promise<string | null>;
}

/**
 * The stored document as the bridge gives it: when it is the very text this page last sent, the
 * value the page sent, so that the page can recognise it without reading it.
 */
export function loadWorkspaceText(): Promise<HostText | null> {
  return callHost("load_workspace", {}, { piecedText: true });
}

export function saveWorkspace(
  document: HostText,
  expectedRevision: number | null,
  backupBefore = false,
): Promise<null> {
  return callHost("save_workspace", { document, expectedRevision, backupBefore });
}

export function readDesktopInfo(): Promise<DesktopInfo> {
  return callHost("desktop_info");
}

export function createBackup(): Promise<BackupInfo> {
  return callHost("create_backup");
}

export function readBackup(name: string): Promise<string> {
  return callHost("read_backup", { name });
}

export function openDataFolder(): Promise<null> {
  return callHost("open_data_folder");
}

/** Holds a backup on the host for restoreBackup: the copy read last (by name) or a text. */
export function holdBackup(source: { name: string } | { text: string }): Promise<{ id: string }> {
  return callHost("hold_backup", source);
}

/**
 * Stores the workspace of the backup held under `id` with the given revision and timer, keeping
 * a copy of the stored document first, as save_workspace with backupBefore does. The host then
 * holds the document it stored; the bridge holds `standIn` for it, and a later
 * loadWorkspaceText gives that object back while the stored text is still that one.
 */
export function restoreBackup(
  id: string,
  expectedRevision: number,
  revision: number,
  timer: unknown,
  standIn: HostHeldText,
): Promise<null> {
  return callHost("restore_backup", { id, expectedRevision, revision, timer }, { holdAs: standIn });
}
