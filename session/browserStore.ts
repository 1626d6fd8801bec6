import { applyAction, createEmptyWorkspace, type Workspace, type WorkspaceAction } from "../model";
import {
  COPY_INVALID_TEXT,
  STORAGE_UNAVAILABLE_TEXT,
  WORKSPACE_KEY,
  parseWorkspaceText,
  readStoredWorkspace,
  writeStoredWorkspace,
  type StoredWorkspace,
} from "./browserCopy";
import {
  CoordinationUnavailableError,
  coordinatedUpdate,
  openCoordinationDatabase,
  type StepOutcome,
} from "./coordination";
import { clearDrafts, draftsPending } from "./drafts";
import { failureText } from "./failureText";
import { noOtherTab, pageLocks, withWorkspaceLock } from "./locks";
import { pageLocalStorage, pageSessionStorage } from "./pageStorage";
import { ParsedTextCache } from "./parsedTextCache";
import { replaceSeed, testForSeed } from "./seed";
import type { StoreContext, WorkspaceStore } from "./workspaceStore";

export const LOAD_FAILED_TEXT =
  "Não foi possível abrir o armazenamento. Esta aba está operando em memória.";
export const RESTORE_NEEDS_STORAGE_TEXT =
  "O armazenamento precisa estar disponível para restaurar. Os dados atuais foram preservados.";
export const DISPATCH_FAILED_TEXT = "Não foi possível concluir esta alteração.";

function emptyWorkspaceWithSettings(settings: Workspace["settings"]): Workspace {
  return { ...createEmptyWorkspace(), settings };
}

/**
 * Keeps the workspace in the browser: a copy in local storage that survives
 * restarts, and a coordination record in IndexedDB written in the same
 * transaction that decides each next document. Every load and dispatch holds
 * the workspace lock, so tabs take turns.
 */
export function createBrowserStore({ publish, enqueue }: StoreContext): WorkspaceStore {
  const cache = new ParsedTextCache();
  const locks = pageLocks();
  let current = createEmptyWorkspace();
  let ready = false;
  let tornDown = false;
  let memoryOnly = false;
  // Why the tab works in memory: the error published when it entered that mode.
  let memoryOnlyError: string | null = null;
  let connection: IDBDatabase | null = null;

  function enterMemoryOnly(error: string): void {
    memoryOnly = true;
    memoryOnlyError = error;
  }

  function dropConnection(): void {
    connection?.close();
    connection = null;
    publish({ concurrencySupported: false });
  }

  function writeCopy(local: Storage, workspace: Workspace): string | null {
    return writeStoredWorkspace(local, workspace, cache);
  }

  async function loadJob(): Promise<void> {
    const local = pageLocalStorage();
    const read: StoredWorkspace = readStoredWorkspace(local, cache);
    let document = read.kind === "valid" ? read.workspace : createEmptyWorkspace();
    const tested =
      read.kind === "valid" && (await noOtherTab(locks))
        ? await testForSeed(document, draftsPending(pageSessionStorage()))
        : null;
    let error = read.kind === "invalid" || read.kind === "unavailable" ? read.error : null;
    let coordinated = false;
    let database: IDBDatabase | null = null;

    if (local && (read.kind === "valid" || read.kind === "missing")) {
      try {
        database = await openCoordinationDatabase();
        if (tornDown) {
          database.close();
          return;
        }
        const outcome = await coordinatedUpdate(
          database,
          document,
          (start) => {
            const next = replaceSeed(start, tested);
            const writeError = writeCopy(local, next);
            return { document: next, error: writeError, persist: writeError === null };
          },
          read.kind === "missing",
        );
        ({ document, error, coordinated } = outcome);
        if (!coordinated) {
          database.close();
          database = null;
        }
      } catch {
        database?.close();
        database = null;
        const next = replaceSeed(document, tested);
        if (read.kind === "missing" || next !== document) {
          error = writeCopy(local, next);
        }
        document = next;
      }
    }

    if (tornDown) {
      database?.close();
      return;
    }
    connection = database;
    if (error !== null) enterMemoryOnly(error);
    current = document;
    ready = true;
    publish({
      data: document,
      error,
      hydrated: true,
      concurrencySupported: locks !== null && coordinated && error === null,
    });
  }

  function loadFailed(): void {
    if (tornDown) {
      return;
    }
    enterMemoryOnly(LOAD_FAILED_TEXT);
    ready = true;
    current = createEmptyWorkspace();
    publish({
      data: current,
      error: LOAD_FAILED_TEXT,
      hydrated: true,
      concurrencySupported: false,
    });
  }

  async function dispatchJob(action: WorkspaceAction): Promise<boolean> {
    if (!ready) {
      return false;
    }
    const local = pageLocalStorage();
    let base = current;
    let skipRead = false;
    // The document as the stored copy holds it, when it was read from there just now.
    let stored: Workspace | null = null;
    if (!memoryOnly && local) {
      const read = readStoredWorkspace(local, cache);
      if (read.kind === "valid") {
        base = read.workspace;
        stored = base;
      } else if (read.kind === "missing") {
        base = emptyWorkspaceWithSettings(current.settings);
        skipRead = true;
      } else {
        enterMemoryOnly(read.error);
        publish({ concurrencySupported: false, error: read.error });
      }
    }

    const isRestore = action.type === "workspace.restore";
    if (isRestore && (memoryOnly || !local)) {
      throw new Error(RESTORE_NEEDS_STORAGE_TEXT);
    }

    const writing = !memoryOnly;
    const step = (start: Workspace): StepOutcome => {
      const next = applyAction(start, action);
      // An action that changes nothing (the timer recovery of every start, mostly) leaves the
      // stored copy as it is rather than writing the same megabytes again.
      if (next === start && start === stored)
        return { document: next, error: null, persist: false };
      let error: string | null = null;
      if (writing) {
        error = local ? writeCopy(local, next) : STORAGE_UNAVAILABLE_TEXT;
      }
      return { document: next, error, persist: writing && error === null };
    };

    let outcome: { document: Workspace; error: string | null };
    if (connection && writing) {
      try {
        const coordinatedOutcome = await coordinatedUpdate(connection, base, step, skipRead);
        if (!coordinatedOutcome.coordinated) {
          dropConnection();
        }
        outcome = coordinatedOutcome;
      } catch (reason) {
        if (!(reason instanceof CoordinationUnavailableError)) {
          throw reason;
        }
        dropConnection();
        outcome = step(base);
      }
    } else {
      outcome = step(base);
    }

    if (isRestore && outcome.error !== null) {
      publish({ error: outcome.error });
      return false;
    }
    current = outcome.document;
    if (isRestore) {
      clearDrafts([pageSessionStorage()]);
    }
    if (outcome.error !== null) {
      enterMemoryOnly(outcome.error);
      publish({ data: current, concurrencySupported: false, error: outcome.error });
    } else {
      // In memory, the reason stays shown: a refusal published since gives way to it again.
      publish({ data: current, error: memoryOnlyError });
    }
    return true;
  }

  function onStorage(event: StorageEvent): void {
    if (event.key !== null && event.key !== WORKSPACE_KEY) {
      return;
    }
    if (memoryOnly || !ready || tornDown) {
      return;
    }
    if (event.newValue === null) {
      current = emptyWorkspaceWithSettings(current.settings);
      publish({ data: current });
      return;
    }
    const parsed = parseWorkspaceText(event.newValue, cache);
    if ("error" in parsed) {
      enterMemoryOnly(COPY_INVALID_TEXT);
      publish({ concurrencySupported: false, error: COPY_INVALID_TEXT });
      return;
    }
    if (parsed.workspace.revision >= current.revision) {
      current = parsed.workspace;
      publish({ data: current });
    }
  }

  globalThis.addEventListener?.("storage", onStorage);

  return {
    load: () => enqueue(() => withWorkspaceLock(locks, loadJob)).catch(loadFailed),
    dispatch: (action) => {
      if (!ready) {
        return Promise.resolve(false);
      }
      return enqueue(() => withWorkspaceLock(locks, () => dispatchJob(action))).catch(
        (reason: unknown) => {
          if (!tornDown) {
            publish({ error: failureText(reason, DISPATCH_FAILED_TEXT) });
          }
          return false;
        },
      );
    },
    dispose() {
      tornDown = true;
      ready = false;
      connection?.close();
      connection = null;
      globalThis.removeEventListener?.("storage", onStorage);
    },
  };
}
