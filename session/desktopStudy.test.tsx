// @vitest-environment jsdom
import { act, renderHook, waitFor } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { createEmptyWorkspace, readBackupText, serializeBackup, type Workspace } from "../model";
import { DRAFTS_KEY } from "./drafts";
import { offerBackupToHost } from "./heldBackups";
import { startFirstLoad } from "./firstLoad";
import { joinHostText, type HostText } from "./hostBridge";
import { CONFLICT_TEXT, type HostDouble } from "./testing/hostDouble";
import {
  dispatchIn,
  installFreshHost,
  removeHost,
  startStudy,
  studyProviderWrapper as wrapper,
} from "./testing/desktopStudy";
import { task, workspaceAt } from "./testing/fixtures";
import { useStudy } from "./useStudy";

const CORRUPTED =
  "O banco local contém um documento corrompido. O original foi preservado. Consulte Dados e backups.";
const INVALID =
  "Os dados do banco local não puderam ser validados. O original foi preservado. Consulte Dados e backups.";

let host: HostDouble;

beforeEach(() => {
  host = installFreshHost();
});

afterEach(removeHost);

function store(workspace: Workspace): void {
  host.storeText(JSON.stringify(workspace));
}

describe("desktop start", () => {
  it("stores a first empty document at revision 0 when nothing is stored", async () => {
    const view = await startStudy();
    expect(host.saves()).toEqual([
      {
        name: "save_workspace",
        args: { document: expect.anything(), expectedRevision: null, backupBefore: false },
      },
    ]);
    expect(host.row?.text).toBe(JSON.stringify(createEmptyWorkspace()));
    const study = view.result.current;
    expect(study).toMatchObject({
      storageKind: "desktop",
      concurrencySupported: true,
      error: null,
    });
    expect(study.data.revision).toBe(0);
    expect(document.documentElement.getAttribute("data-theme")).toBe("light");
    expect(document.documentElement.style.colorScheme).toBe("light");
  });

  it("shows a stored document without writing", async () => {
    store(workspaceAt(4, [task("a")]));
    const view = await startStudy();
    expect(view.result.current.data.tasks.map((t) => t.id)).toEqual(["a"]);
    expect(host.saves()).toEqual([]);
  });

  it.each([
    ["text that is not JSON", "{not json", CORRUPTED],
    [
      "a document with an extra member",
      JSON.stringify({ ...workspaceAt(2), extra: true }),
      INVALID,
    ],
  ])("keeps %s untouched and fails every change with its message", async (_, text, message) => {
    host.storeText(text, 2);
    const view = await startStudy();
    expect(view.result.current.error).toBe(message);
    expect(view.result.current.data).toEqual(createEmptyWorkspace());

    const applied = await dispatchIn(view, { type: "workspace.clear" });
    expect(applied).toBe(false);
    expect(view.result.current.error).toBe(message);
    expect(host.saves()).toEqual([]);
    expect(host.row?.text).toBe(text);
  });

  it("shows the host's own text when loading fails", async () => {
    host.invoke = async () => {
      throw new Error("O armazenamento local está ocupado. Feche e abra o aplicativo novamente.");
    };
    const view = await startStudy();
    expect(view.result.current.error).toBe(
      "O armazenamento local está ocupado. Feche e abra o aplicativo novamente.",
    );
  });

  it("gives a fixed text for a failure that carries none", async () => {
    host.invoke = () => Promise.reject({ code: 5 });
    const view = await startStudy();
    expect(view.result.current.error).toBe("Não foi possível salvar os dados no computador.");
  });
});

describe("desktop first load sent as the page starts", () => {
  it("is the provider's load: one call, its answer shown", async () => {
    store(workspaceAt(4, [task("a")]));
    startFirstLoad();
    startFirstLoad();
    const view = await startStudy();
    expect(view.result.current.data.tasks.map((t) => t.id)).toEqual(["a"]);
    expect(host.calls.filter((call) => call.name === "load_workspace")).toHaveLength(1);
  });

  it("reports its failure through the provider", async () => {
    host.invoke = () => Promise.reject(new Error("O armazenamento local está ocupado."));
    startFirstLoad();
    await Promise.resolve();
    const view = await startStudy();
    expect(view.result.current.error).toBe("O armazenamento local está ocupado.");
  });
});

describe("desktop dispatch", () => {
  it("saves from the stored revision and publishes the result", async () => {
    store(workspaceAt(7, [task("a")]));
    const view = await startStudy();
    const applied = await dispatchIn(view, { type: "task.status", id: "a", status: "doing" });
    expect(applied).toBe(true);
    const [save] = host.saves();
    expect(save.args).toMatchObject({ expectedRevision: 7, backupBefore: false });
    expect(JSON.parse(joinHostText(save.args.document as HostText))).toEqual(
      view.result.current.data,
    );
    expect(view.result.current.data.revision).toBe(8);
    expect(view.result.current.data.tasks[0].status).toBe("doing");
  });

  it("renders nothing again for a no-op on the document shown", async () => {
    store(workspaceAt(7, [task("a")]));
    let renders = 0;
    const view = renderHook(
      () => {
        renders += 1;
        return useStudy();
      },
      { wrapper },
    );
    await waitFor(() => expect(view.result.current.hydrated).toBe(true));
    const shown = view.result.current;
    const rendersBefore = renders;
    const applied = await dispatchIn(view, { type: "task.status", id: "a", status: "todo" });
    expect(applied).toBe(true);
    expect(renders).toBe(rendersBefore);
    expect(view.result.current).toBe(shown);
  });

  it("stores nothing for a no-op yet shows the freshly loaded document", async () => {
    store(workspaceAt(7, [task("a")]));
    const view = await startStudy();
    store(workspaceAt(9, [task("a"), task("b")])); // another writer
    const applied = await dispatchIn(view, { type: "task.status", id: "a", status: "todo" });
    expect(applied).toBe(true);
    expect(host.saves()).toEqual([]);
    expect(view.result.current.data.revision).toBe(9);
    expect(view.result.current.error).toBeNull();
  });

  it("reports the host's conflict and keeps the document shown before", async () => {
    store(workspaceAt(7, [task("a")]));
    const view = await startStudy();
    const before = view.result.current.data;
    host.beforeSave = () => {
      host.beforeSave = null;
      store(workspaceAt(8, [task("a", { title: "Outra janela" })]));
    };
    const applied = await dispatchIn(view, { type: "task.status", id: "a", status: "done" });
    expect(applied).toBe(false);
    expect(view.result.current.error).toBe(CONFLICT_TEXT);
    expect(view.result.current.data).toBe(before);
    expect(host.row?.revision).toBe(8);
  });

  it("shows a refused action's message without saving, and clears it after a success", async () => {
    store(workspaceAt(1));
    const view = await startStudy();
    const refused = await dispatchIn(view, {
      type: "task.save",
      task: { ...task("x"), title: "   " },
    });
    expect(refused).toBe(false);
    expect(view.result.current.error).toBe("Informe um título.");
    expect(host.saves()).toEqual([]);

    await dispatchIn(view, { type: "workspace.clear" });
    expect(view.result.current.error).toBeNull();
  });

  it("fails without writing when the stored document disappeared", async () => {
    store(workspaceAt(1));
    const view = await startStudy();
    host.row = null;
    const applied = await dispatchIn(view, { type: "workspace.clear" });
    expect(applied).toBe(false);
    expect(view.result.current.error).toBe(
      "O banco local está sem o documento esperado. Reabra o aplicativo antes de continuar.",
    );
    expect(host.saves()).toEqual([]);
  });

  it("runs dispatches fired together one after the other", async () => {
    store(workspaceAt(3, [task("a")]));
    const view = await startStudy();
    let results: boolean[] = [];
    await act(async () => {
      results = await Promise.all([
        view.result.current.dispatch({ type: "task.status", id: "a", status: "doing" }),
        view.result.current.dispatch({ type: "task.status", id: "a", status: "done" }),
      ]);
    });
    expect(results).toEqual([true, true]);
    expect(host.saves().map((call) => call.args.expectedRevision)).toEqual([3, 4]);
    expect(view.result.current.data.revision).toBe(5);
    expect(view.result.current.data.tasks[0].status).toBe("done");
  });

  it("restores with a copy taken first and clears the drafts of both areas", async () => {
    store(workspaceAt(7, [task("a")]));
    localStorage.setItem(DRAFTS_KEY, '{"nota":{}}');
    sessionStorage.setItem(DRAFTS_KEY, '{"nota":{}}');
    const view = await startStudy();
    let applied = false;
    await act(async () => {
      applied = await view.result.current.restoreWorkspace(workspaceAt(500, [task("b")]));
    });
    expect(applied).toBe(true);
    expect(host.saves()[0].args).toMatchObject({ expectedRevision: 7, backupBefore: true });
    expect(host.backups).toHaveLength(1);
    expect(view.result.current.data.revision).toBe(8);
    expect(view.result.current.data.tasks.map((t) => t.id)).toEqual(["b"]);
    expect(localStorage.getItem(DRAFTS_KEY)).toBeNull();
    expect(sessionStorage.getItem(DRAFTS_KEY)).toBeNull();
  });

  it("restores a backup the host holds without sending the document", async () => {
    store(workspaceAt(7, [task("a")]));
    localStorage.setItem(DRAFTS_KEY, '{"nota":{}}');
    const backup = serializeBackup(workspaceAt(500, [task("b")]));
    const preview = readBackupText(backup);
    const view = await startStudy();
    await act(() => offerBackupToHost(backup, preview, null));
    let applied = false;
    await act(async () => {
      applied = await view.result.current.restoreWorkspace(preview);
    });
    expect(applied).toBe(true);
    expect(host.saves()).toEqual([]);
    expect(host.backups).toHaveLength(1);
    expect(host.calls.find((call) => call.name === "restore_backup")?.args).toMatchObject({
      expectedRevision: 7,
      revision: 8,
      timer: preview.timer,
    });
    // What the host stored is what the page shows.
    expect(host.storedDocument()).toEqual(view.result.current.data);
    expect(view.result.current.data.tasks.map((t) => t.id)).toEqual(["b"]);
    expect(localStorage.getItem(DRAFTS_KEY)).toBeNull();
    // The next change reads the restored document back and stores over it.
    expect(await dispatchIn(view, { type: "task.status", id: "b", status: "done" })).toBe(true);
    expect(host.saves()[0].args).toMatchObject({ expectedRevision: 8 });
  });

  it("sends the document itself when the text reads differently or the host lost it", async () => {
    store(workspaceAt(7));
    const view = await startStudy();
    // A title with blanks around it is trimmed when read, so the text is not what is restored.
    const untrimmed = JSON.stringify(workspaceAt(500, [task("b")])).replace(
      '"title":"',
      '"title":"  ',
    );
    const lost = JSON.stringify(workspaceAt(600, [task("c")]));
    const previews = [readBackupText(untrimmed), readBackupText(lost)];
    expect(await offerBackupToHost(untrimmed, previews[0], null)).toBeNull();
    expect(await offerBackupToHost(lost, previews[1], null)).not.toBeNull();
    host.held.clear();
    for (const preview of previews) {
      let applied = false;
      await act(async () => {
        applied = await view.result.current.restoreWorkspace(preview);
      });
      expect(applied).toBe(true);
      expect(host.storedDocument()).toEqual(view.result.current.data);
    }
    expect(host.saves().map((call) => call.args.backupBefore)).toEqual([true, true]);
    expect(host.backups).toHaveLength(2);
  });

  it("keeps the drafts when a restore fails", async () => {
    store(workspaceAt(7));
    sessionStorage.setItem(DRAFTS_KEY, '{"nota":{}}');
    const view = await startStudy();
    let applied = true;
    await act(async () => {
      applied = await view.result.current.restoreWorkspace({ version: 2 });
    });
    expect(applied).toBe(false);
    expect(view.result.current.error).toMatch(/Nenhum dado foi substituído/);
    expect(sessionStorage.getItem(DRAFTS_KEY)).not.toBeNull();
    expect(host.saves()).toEqual([]);
  });

  it("applies a theme change to the root element", async () => {
    store(workspaceAt(1));
    const view = await startStudy();
    await dispatchIn(view, { type: "settings.update", settings: { theme: "dark" } });
    expect(document.documentElement.getAttribute("data-theme")).toBe("dark");
    expect(document.documentElement.style.colorScheme).toBe("dark");
  });
});

describe("useStudy", () => {
  it("refuses to work outside the provider", () => {
    vi.spyOn(console, "error").mockImplementation(() => {});
    expect(() => renderHook(() => useStudy())).toThrow(
      "useStudy deve ser utilizado dentro de StudyProvider.",
    );
  });
});
