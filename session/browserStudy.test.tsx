// @vitest-environment jsdom
import { createHash, webcrypto } from "node:crypto";
import { act, renderHook, waitFor } from "@testing-library/react";
import { IDBFactory } from "fake-indexeddb";
import type { ReactNode } from "react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { createEmptyWorkspace, type Workspace, type WorkspaceAction } from "../model";
import { WORKSPACE_KEY } from "./browserCopy";
import { COORDINATION_DATABASE } from "./coordination";
import { DRAFTS_KEY } from "./drafts";
import { TIMER_OWNER_LOCK } from "./locks";
import { canonicalSeedForm } from "./seed";
import { StudyProvider } from "./StudyProvider";
import { sampleWorkspace, task, workspaceAt } from "./testing/fixtures";
import { LocksDouble, installLocks } from "./testing/locksDouble";
import { useStudy } from "./useStudy";

const UNAVAILABLE = "O armazenamento está indisponível. As alterações ficarão apenas nesta aba.";
const CORRUPTED =
  "Os dados salvos estão corrompidos. O original foi preservado; esta aba está operando em memória.";
const INVALID =
  "Os dados salvos não puderam ser validados. O original foi preservado; esta aba está operando em memória.";
const WRITE_FAILED =
  "Não foi possível salvar no navegador. As alterações continuam disponíveis apenas nesta aba.";
const RESTORE_REFUSED =
  "O armazenamento precisa estar disponível para restaurar. Os dados atuais foram preservados.";

const digest = vi.hoisted(() => ({ value: "" }));
vi.mock("./seedDigest", () => ({
  get SEED_DIGEST() {
    return digest.value;
  },
}));

let locks: LocksDouble;

beforeEach(() => {
  vi.stubGlobal("indexedDB", new IDBFactory());
  locks = new LocksDouble();
  installLocks(locks);
  vi.stubGlobal("crypto", webcrypto);
  digest.value = "0".repeat(64);
});

afterEach(() => {
  vi.restoreAllMocks();
  vi.unstubAllGlobals();
  installLocks(undefined);
  localStorage.clear();
  sessionStorage.clear();
});

const wrapper = ({ children }: { children: ReactNode }) => (
  <StudyProvider>{children}</StudyProvider>
);

async function startStudy() {
  const view = renderHook(() => useStudy(), { wrapper });
  await waitFor(() => expect(view.result.current.hydrated).toBe(true));
  return view;
}

type StudyView = Awaited<ReturnType<typeof startStudy>>;

async function dispatch(view: StudyView, action: WorkspaceAction): Promise<boolean> {
  let result = false;
  await act(async () => {
    result = await view.result.current.dispatch(action);
  });
  return result;
}

async function restore(view: StudyView, workspace: unknown): Promise<boolean> {
  let result = false;
  await act(async () => {
    result = await view.result.current.restoreWorkspace(workspace);
  });
  return result;
}

function storeCopy(workspace: Workspace): void {
  localStorage.setItem(WORKSPACE_KEY, JSON.stringify(workspace));
}

function storedCopy(): Workspace | null {
  const text = localStorage.getItem(WORKSPACE_KEY);
  return text === null ? null : (JSON.parse(text) as Workspace);
}

function withDatabase<T>(operate: (store: IDBObjectStore) => IDBRequest<T> | void): Promise<T> {
  return new Promise((resolve, reject) => {
    const open = indexedDB.open(COORDINATION_DATABASE, 1);
    open.onupgradeneeded = () => open.result.createObjectStore("workspace");
    open.onerror = () => reject(open.error);
    open.onsuccess = () => {
      const database = open.result;
      const transaction = database.transaction("workspace", "readwrite");
      const request = operate(transaction.objectStore("workspace"));
      transaction.oncomplete = () => {
        database.close();
        resolve(request ? request.result : (undefined as T));
      };
      transaction.onabort = () => reject(transaction.error);
    };
  });
}

const readRecord = () => withDatabase<Workspace | undefined>((store) => store.get("current"));
const writeRecord = (workspace: Workspace) =>
  withDatabase((store) => void store.put(workspace, "current"));

function announce(key: string | null, newValue: string | null): void {
  act(() => {
    window.dispatchEvent(new StorageEvent("storage", { key, newValue }));
  });
}

function failWrites(): void {
  vi.spyOn(Storage.prototype, "setItem").mockImplementation(() => {
    throw new DOMException("Quota exceeded", "QuotaExceededError");
  });
}

describe("browser load", () => {
  it("starts a new profile with an empty workspace in the copy and the record", async () => {
    const view = await startStudy();
    expect(view.result.current).toMatchObject({
      storageKind: "browser",
      concurrencySupported: true,
      error: null,
    });
    expect(storedCopy()).toEqual(createEmptyWorkspace());
    expect(await readRecord()).toEqual(createEmptyWorkspace());
  });

  it("starts from a coordination record newer than the copy", async () => {
    await writeRecord(workspaceAt(5, [task("newer")]));
    storeCopy(workspaceAt(3, [task("older")]));
    const view = await startStudy();
    expect(view.result.current.data.tasks.map((t) => t.id)).toEqual(["newer"]);
    expect(storedCopy()?.revision).toBe(5);
  });

  it.each([
    ["not JSON", "{oops", CORRUPTED],
    ["not a valid workspace", JSON.stringify({ ...workspaceAt(1), extra: 1 }), INVALID],
  ])("keeps a copy that is %s and works in memory", async (_, text, message) => {
    localStorage.setItem(WORKSPACE_KEY, text);
    const view = await startStudy();
    expect(view.result.current).toMatchObject({ error: message, concurrencySupported: false });
    expect(view.result.current.data).toEqual(createEmptyWorkspace());

    expect(await dispatch(view, { type: "task.save", task: task("x") })).toBe(true);
    expect(view.result.current.data.tasks).toHaveLength(1);
    expect(view.result.current.error).toBe(message);
    expect(localStorage.getItem(WORKSPACE_KEY)).toBe(text);
    expect(await readRecord()).toBeUndefined();

    expect(await restore(view, workspaceAt(2))).toBe(false);
    expect(view.result.current.error).toBe(RESTORE_REFUSED);
  });

  it("works in memory when local storage cannot be read", async () => {
    vi.spyOn(Storage.prototype, "getItem").mockImplementation(() => {
      throw new DOMException("denied", "SecurityError");
    });
    const view = await startStudy();
    expect(view.result.current.error).toBe(UNAVAILABLE);
    expect(view.result.current.concurrencySupported).toBe(false);
  });

  it("works in memory on an empty workspace when the lock cannot be taken", async () => {
    storeCopy(workspaceAt(4, [task("a")]));
    locks.failRequests = true;
    const view = await startStudy();
    expect(view.result.current).toMatchObject({
      error: "Não foi possível abrir o armazenamento. Esta aba está operando em memória.",
      concurrencySupported: false,
    });
    expect(view.result.current.data).toEqual(createEmptyWorkspace());
  });

  it("works uncoordinated without IndexedDB", async () => {
    vi.stubGlobal("indexedDB", undefined);
    const view = await startStudy();
    expect(view.result.current).toMatchObject({ error: null, concurrencySupported: false });
    expect(storedCopy()).toEqual(createEmptyWorkspace());

    expect(await dispatch(view, { type: "task.save", task: task("x") })).toBe(true);
    expect(storedCopy()?.tasks).toHaveLength(1);
    expect(view.result.current.error).toBeNull();
  });

  it("is coordinated but not announced as such without Web Locks", async () => {
    installLocks(undefined);
    const view = await startStudy();
    expect(view.result.current).toMatchObject({ error: null, concurrencySupported: false });
    expect(await readRecord()).toEqual(createEmptyWorkspace());
  });
});

describe("browser dispatch", () => {
  it("writes the copy and the record together", async () => {
    const view = await startStudy();
    expect(await dispatch(view, { type: "task.save", task: task("x") })).toBe(true);
    expect(view.result.current.data.revision).toBe(1);
    expect(storedCopy()).toEqual(view.result.current.data);
    expect(await readRecord()).toEqual(view.result.current.data);
  });

  it("starts from the copy another tab stored, not from its own memory", async () => {
    const view = await startStudy();
    storeCopy(workspaceAt(6, [task("other-tab")]));
    await dispatch(view, { type: "task.save", task: task("mine") });
    expect(view.result.current.data.revision).toBe(7);
    expect(view.result.current.data.tasks.map((t) => t.title)).toEqual([
      "Tarefa other-tab",
      "Tarefa mine",
    ]);
  });

  it("starts from the record when the copy was replaced by an older one", async () => {
    storeCopy(workspaceAt(5, [task("a")]));
    const view = await startStudy();
    storeCopy(workspaceAt(2));
    await dispatch(view, { type: "task.status", id: "a", status: "done" });
    expect(view.result.current.data.revision).toBe(6);
    expect(view.result.current.data.tasks[0].status).toBe("done");
    expect(storedCopy()?.revision).toBe(6);
  });

  it("writes nothing for an action that changes nothing, but brings a copy behind the record up", async () => {
    storeCopy(workspaceAt(5, [task("a")]));
    const view = await startStudy();
    const writes = vi.spyOn(Storage.prototype, "setItem");
    expect(await dispatch(view, { type: "timer.recover" })).toBe(true);
    expect(writes).not.toHaveBeenCalled();

    storeCopy(workspaceAt(2));
    writes.mockClear();
    expect(await dispatch(view, { type: "timer.recover" })).toBe(true);
    expect(writes).toHaveBeenCalledTimes(1);
    expect(storedCopy()?.revision).toBe(5);
  });

  it("keeps a change in memory after a failed write and stops writing", async () => {
    storeCopy(workspaceAt(1));
    const view = await startStudy();
    failWrites();
    expect(await dispatch(view, { type: "task.save", task: task("x") })).toBe(true);
    expect(view.result.current).toMatchObject({
      error: WRITE_FAILED,
      concurrencySupported: false,
    });
    expect(view.result.current.data.tasks).toHaveLength(1);
    expect(storedCopy()?.revision).toBe(1);
    expect((await readRecord())?.revision).toBe(1);

    vi.mocked(Storage.prototype.setItem).mockRestore();
    expect(await dispatch(view, { type: "task.save", task: task("y") })).toBe(true);
    expect(view.result.current.data.tasks).toHaveLength(2);
    expect(storedCopy()?.revision).toBe(1);

    expect(await restore(view, workspaceAt(9))).toBe(false);
    expect(view.result.current.error).toBe(RESTORE_REFUSED);
    expect(view.result.current.data.tasks).toHaveLength(2);

    // The next change that succeeds shows again why nothing is saved.
    expect(await dispatch(view, { type: "task.save", task: task("z") })).toBe(true);
    expect(view.result.current.error).toBe(WRITE_FAILED);
  });

  it("refuses a restore whose copy cannot be written and changes nothing", async () => {
    storeCopy(workspaceAt(1, [task("a")]));
    sessionStorage.setItem(DRAFTS_KEY, '{"n":{}}');
    const view = await startStudy();
    failWrites();
    expect(await restore(view, workspaceAt(9))).toBe(false);
    expect(view.result.current.error).toBe(WRITE_FAILED);
    expect(view.result.current.data.tasks.map((t) => t.id)).toEqual(["a"]);
    expect(sessionStorage.getItem(DRAFTS_KEY)).not.toBeNull();
  });

  it("restores and clears the drafts of the session", async () => {
    storeCopy(workspaceAt(3));
    sessionStorage.setItem(DRAFTS_KEY, '{"n":{}}');
    const view = await startStudy();
    expect(await restore(view, workspaceAt(40, [task("b")]))).toBe(true);
    expect(view.result.current.data.revision).toBe(4);
    expect(storedCopy()?.tasks.map((t) => t.id)).toEqual(["b"]);
    expect(sessionStorage.getItem(DRAFTS_KEY)).toBeNull();
  });

  it("publishes a refused action's message and stores nothing", async () => {
    storeCopy(workspaceAt(3));
    const view = await startStudy();
    const refused = await dispatch(view, { type: "task.save", task: { ...task("x"), title: " " } });
    expect(refused).toBe(false);
    expect(view.result.current.error).toBe("Informe um título.");
    expect(storedCopy()?.revision).toBe(3);
    expect((await readRecord())?.revision).toBe(3);
    expect(view.result.current.concurrencySupported).toBe(true);
  });

  it("falls back to uncoordinated writes when the record cannot be used", async () => {
    const view = await startStudy();
    // Another page asking for a newer version makes this tab close its connection.
    await new Promise<void>((resolve) => {
      const upgrade = indexedDB.open(COORDINATION_DATABASE, 2);
      upgrade.onsuccess = () => {
        upgrade.result.close();
        resolve();
      };
    });
    expect(await dispatch(view, { type: "task.save", task: task("x") })).toBe(true);
    expect(view.result.current).toMatchObject({ error: null, concurrencySupported: false });
    expect(storedCopy()?.revision).toBe(1);
  });
});

describe("following other tabs", () => {
  it("takes a newer announced document and ignores an older one", async () => {
    storeCopy(workspaceAt(6));
    const view = await startStudy();
    announce(WORKSPACE_KEY, JSON.stringify(workspaceAt(4, [task("old")])));
    expect(view.result.current.data.revision).toBe(6);
    announce(WORKSPACE_KEY, JSON.stringify(workspaceAt(7, [task("new")])));
    expect(view.result.current.data.tasks.map((t) => t.id)).toEqual(["new"]);
    announce("another-key", null);
    expect(view.result.current.data.revision).toBe(7);
  });

  it("empties the workspace after a clear, keeping the settings and writing nothing", async () => {
    const dark = {
      ...createEmptyWorkspace().settings,
      theme: "dark" as const,
      focusDurationMs: 60_000,
    };
    storeCopy({ ...workspaceAt(6, [task("a")]), settings: dark });
    const view = await startStudy();
    localStorage.clear();
    announce(null, null);
    expect(view.result.current.data).toEqual({ ...createEmptyWorkspace(), settings: dark });
    expect(localStorage.getItem(WORKSPACE_KEY)).toBeNull();

    // The next change starts from the empty workspace, not from the old record.
    await dispatch(view, { type: "task.save", task: task("fresh") });
    expect(view.result.current.data.revision).toBe(1);
    expect(view.result.current.data.tasks.map((t) => t.id)).toHaveLength(1);
    expect(storedCopy()?.settings).toEqual(dark);
    expect((await readRecord())?.revision).toBe(1);
  });

  it("goes memory-only when another tab announces a copy it cannot read", async () => {
    storeCopy(workspaceAt(2));
    const view = await startStudy();
    announce(WORKSPACE_KEY, "{broken");
    expect(view.result.current).toMatchObject({ error: INVALID, concurrencySupported: false });
    await dispatch(view, { type: "task.save", task: task("x") });
    expect(storedCopy()?.revision).toBe(2);
  });
});

describe("sample workspace in the browser", () => {
  const sample = sampleWorkspace("2025-03-10T15:00:00.000Z");

  beforeEach(() => {
    digest.value = createHash("sha256").update(canonicalSeedForm(sample)!, "utf8").digest("hex");
    storeCopy(sample);
  });

  it("is replaced when no other tab is open", async () => {
    const view = await startStudy();
    const expected = { ...createEmptyWorkspace(), revision: 4, settings: sample.settings };
    expect(view.result.current.data).toEqual(expected);
    expect(storedCopy()).toEqual(expected);
    expect(await readRecord()).toEqual(expected);
  });

  it("is kept while another tab drives the timer", async () => {
    const release = locks.hold(TIMER_OWNER_LOCK);
    const view = await startStudy();
    release();
    expect(view.result.current.data.tasks).toHaveLength(2);
    expect(storedCopy()?.revision).toBe(3);
  });
});
