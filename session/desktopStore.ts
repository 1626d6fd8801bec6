import { applyAction, createEmptyWorkspace, parseWorkspace, type Workspace } from "../model";
import { createDocumentText } from "./documentText";
import { clearDrafts, draftsPending } from "./drafts";
import { failureText } from "./failureText";
import { takeFirstLoad } from "./firstLoad";
import { heldBackupOf } from "./heldBackups";
import {
  joinHostText,
  loadWorkspaceText,
  restoreBackup,
  saveWorkspace,
  type HostHeldText,
  type HostText,
} from "./hostBridge";
import { pageLocalStorage, pageSessionStorage } from "./pageStorage";
import { ParsedTextCache } from "./parsedTextCache";
import { replaceSeed, testForSeed } from "./seed";
import type { StoreContext, WorkspaceStore } from "./workspaceStore";

export const HOST_DOCUMENT_CORRUPTED_TEXT =
  "O banco local contém um documento corrompido. O original foi preservado. Consulte Dados e backups.";
export const HOST_DOCUMENT_INVALID_TEXT =
  "Os dados do banco local não puderam ser validados. O original foi preservado. Consulte Dados e backups.";
export const HOST_DOCUMENT_MISSING_TEXT =
  "O banco local está sem o documento esperado. Reabra o aplicativo antes de continuar.";

/** Keeps the workspace in the desktop host's database, through its commands. */
export function createDesktopStore({ publish, enqueue }: StoreContext): WorkspaceStore {
  const cache = new ParsedTextCache();
  const documentText = createDocumentText();
  let ready = false;
  let tornDown = false;

  function readHostText(text: HostText): Workspace {
    const known = cache.lookup(text);
    if (known) {
      return known;
    }
    let value: unknown;
    try {
      value = JSON.parse(joinHostText(text));
    } catch {
      throw new Error(HOST_DOCUMENT_CORRUPTED_TEXT);
    }
    const workspace = parseWorkspace(value);
    if (!workspace) {
      throw new Error(HOST_DOCUMENT_INVALID_TEXT);
    }
    cache.remember(text, workspace);
    return workspace;
  }

  async function store(
    workspace: Workspace,
    expectedRevision: number | null,
    backupBefore: boolean,
  ): Promise<void> {
    const text = documentText(workspace);
    await saveWorkspace(text, expectedRevision, backupBefore);
    cache.remember(text, workspace);
  }

  /**
   * Stores a restore's result. When the host holds the previewed backup, it stores that text's
   * workspace with the result's revision and timer (the same document: the view offered the
   * text only then), so the page sends no document. The host then holds the text it stored,
   * and the next read gives back the stand-in remembered for it. Should it fail, nothing was
   * stored, and the page sends the document itself.
   */
  async function storeRestore(restored: Workspace, backup: unknown, current: Workspace) {
    const held = await heldBackupOf(backup);
    if (held !== null) {
      try {
        const standIn: HostHeldText = { heldByHost: true };
        await restoreBackup(held, current.revision, restored.revision, restored.timer, standIn);
        cache.remember(standIn, restored);
        return;
      } catch {
        // Sent whole below, which reports the failure if it is not about the held text.
      }
    }
    await store(restored, current.revision, true);
  }

  async function loadJob(): Promise<void> {
    let loaded: { data: Workspace; error: null } | { error: string };
    try {
      const text = await (takeFirstLoad() ?? loadWorkspaceText());
      const stored = text === null ? createEmptyWorkspace() : readHostText(text);
      const tested = await testForSeed(stored, draftsPending(pageLocalStorage()));
      const starting = replaceSeed(stored, tested);
      if (text === null) {
        await store(starting, null, false);
      } else if (starting !== stored) {
        await store(starting, stored.revision, true);
      }
      loaded = { data: starting, error: null };
    } catch (reason) {
      loaded = { error: failureText(reason) };
    }
    if (tornDown) {
      return;
    }
    ready = true;
    publish({ ...loaded, hydrated: true });
  }

  async function dispatchJob(action: Parameters<WorkspaceStore["dispatch"]>[0]): Promise<boolean> {
    if (!ready) {
      return false;
    }
    try {
      const text = await loadWorkspaceText();
      if (text === null) {
        throw new Error(HOST_DOCUMENT_MISSING_TEXT);
      }
      const current = readHostText(text);
      const result = applyAction(current, action);
      const isRestore = action.type === "workspace.restore";
      if (result !== current) {
        if (isRestore) {
          await storeRestore(result, action.workspace, current);
        } else {
          await store(result, current.revision, false);
        }
      }
      if (!tornDown) {
        publish({ data: result, error: null });
      }
      if (isRestore) {
        clearDrafts([pageSessionStorage(), pageLocalStorage()]);
      }
      return true;
    } catch (reason) {
      if (!tornDown) {
        publish({ error: failureText(reason) });
      }
      return false;
    }
  }

  return {
    load: () => enqueue(loadJob),
    dispatch: (action) => (ready ? enqueue(() => dispatchJob(action)) : Promise.resolve(false)),
    dispose() {
      tornDown = true;
      ready = false;
    },
  };
}
