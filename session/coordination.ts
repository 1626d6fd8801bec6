import { parseWorkspace, type Workspace } from "../model";

export const COORDINATION_DATABASE = "orbel-coordination";
const COORDINATION_VERSION = 1;
const RECORD_STORE = "workspace";
const RECORD_KEY = "current";

/** The coordination record cannot be used; callers fall back to uncoordinated operation. */
export class CoordinationUnavailableError extends Error {
  constructor() {
    super("A coordenação transacional entre abas está indisponível.");
    this.name = "CoordinationUnavailableError";
  }
}

export function openCoordinationDatabase(
  factory: IDBFactory | undefined = globalThis.indexedDB,
): Promise<IDBDatabase> {
  return new Promise((resolve, reject) => {
    let abandoned = false;
    const giveUp = () => {
      abandoned = true;
      reject(new CoordinationUnavailableError());
    };
    let request: IDBOpenDBRequest;
    try {
      if (!factory) {
        throw new CoordinationUnavailableError();
      }
      request = factory.open(COORDINATION_DATABASE, COORDINATION_VERSION);
    } catch {
      giveUp();
      return;
    }
    request.onupgradeneeded = () => {
      const database = request.result;
      if (!database.objectStoreNames.contains(RECORD_STORE)) {
        database.createObjectStore(RECORD_STORE);
      }
    };
    request.onblocked = giveUp;
    request.onerror = giveUp;
    request.onsuccess = () => {
      const database = request.result;
      if (abandoned) {
        database.close();
        return;
      }
      // Another page upgrading the database must not wait for this tab.
      database.onversionchange = () => database.close();
      resolve(database);
    };
  });
}

export interface StepOutcome {
  document: Workspace;
  error: string | null;
  persist: boolean;
}

export interface CoordinatedOutcome {
  document: Workspace;
  error: string | null;
  coordinated: boolean;
}

/**
 * Only a record newer than the base can replace it, so a record that is not
 * newer needs no validation.
 */
function newerRecord(record: unknown, base: Workspace): Workspace | null {
  const revision = (record as { revision?: unknown } | null | undefined)?.revision;
  if (typeof revision !== "number" || !(revision > base.revision)) {
    return null;
  }
  return parseWorkspace(record);
}

/**
 * Decides the next document and stores it as the coordination record in one
 * read-write transaction, starting from the record when it is newer than the
 * base. The step runs synchronously inside the transaction.
 */
export function coordinatedUpdate(
  database: IDBDatabase,
  base: Workspace,
  step: (start: Workspace) => StepOutcome,
  skipRead: boolean,
): Promise<CoordinatedOutcome> {
  return new Promise((resolve, reject) => {
    let transaction: IDBTransaction;
    let store: IDBObjectStore;
    try {
      transaction = database.transaction(RECORD_STORE, "readwrite");
      store = transaction.objectStore(RECORD_STORE);
    } catch {
      reject(new CoordinationUnavailableError());
      return;
    }
    let outcome: StepOutcome | undefined;
    let thrown: { error: unknown } | undefined;

    const runStep = (record: Workspace | null) => {
      try {
        outcome = step(record ?? base);
        if (outcome.persist) {
          store.put(outcome.document, RECORD_KEY);
        }
      } catch (error) {
        thrown = { error };
        try {
          transaction.abort();
        } catch {
          // Already finishing; the abort handler below still reports the error.
        }
      }
    };

    transaction.oncomplete = () => {
      if (outcome) {
        resolve({ document: outcome.document, error: outcome.error, coordinated: true });
      } else {
        reject(new CoordinationUnavailableError());
      }
    };
    transaction.onabort = () => {
      if (thrown) {
        reject(thrown.error);
      } else if (outcome) {
        resolve({ document: outcome.document, error: outcome.error, coordinated: false });
      } else {
        reject(new CoordinationUnavailableError());
      }
    };

    if (skipRead) {
      runStep(null);
      return;
    }
    try {
      const read = store.get(RECORD_KEY);
      read.onsuccess = () => runStep(newerRecord(read.result, base));
    } catch {
      reject(new CoordinationUnavailableError());
    }
  });
}
