import { storesAsWritten, type Workspace } from "../model";
import { holdBackup, isDesktopHost } from "./hostBridge";

// Previewed workspaces offered to the host, with the id it holds the text under (null when it
// refused). Keyed by the very object the view previews and later asks to restore.
const held = new WeakMap<Workspace, Promise<string | null>>();

/**
 * In the desktop app, hands the previewed backup to the host (a copy it read by name, else the
 * text), so that restoring `workspace` sends an id instead of the whole document. Only when the
 * text's workspace is exactly `workspace` apart from the revision and timer a restore replaces;
 * otherwise, or when the host refuses, the restore sends the document as before.
 */
export function offerBackupToHost(
  text: string,
  workspace: Workspace,
  copyName: string | null,
): Promise<string | null> {
  if (!isDesktopHost() || !storesAsWritten(text, workspace)) return Promise.resolve(null);
  const offered = holdBackup(copyName === null ? { text } : { name: copyName }).then(
    ({ id }) => id,
    // The restore then sends the document itself.
    () => null,
  );
  held.set(workspace, offered);
  return offered;
}

/**
 * The id under which the host holds the backup of this previewed workspace; null when it was
 * not offered or the host did not take it. Waits for an offer still on its way.
 */
export async function heldBackupOf(workspace: unknown): Promise<string | null> {
  if (typeof workspace !== "object" || workspace === null) return null;
  return (await held.get(workspace as Workspace)) ?? null;
}
