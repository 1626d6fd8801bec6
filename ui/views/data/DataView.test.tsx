// @vitest-environment jsdom
import { act, cleanup, fireEvent, render, screen, within } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { serializeBackup, type Workspace } from "../../../model";
import { sampleWorkspace } from "../../../model/testing/workspaceFixture";
import * as session from "../../../session";
import { StudyContext, type StudyValue } from "../../../session";
import { DataView } from "./DataView";
import { studyValue } from "../../testing/studyValue";

/** The status line the screen shows (the view also has one for screen readers only). */
const shownStatus = () =>
  screen.getAllByRole("status").find((element) => !element.classList.contains("visually-hidden"))!;

vi.mock("../../../session", async (original) => ({
  ...(await original<typeof import("../../../session")>()),
  createBackup: vi.fn(),
  openDataFolder: vi.fn(),
  readBackup: vi.fn(),
  readDesktopInfo: vi.fn(),
}));

const host = vi.mocked(session);

const INFO: session.DesktopInfo = {
  dataDir: "/dados/app.ivra.workspace",
  databasePath: "/dados/app.ivra.workspace/ivra.sqlite3",
  backupsDir: "/dados/app.ivra.workspace/backups",
  backups: [
    {
      name: "manual-2025-03-01T12-34-56-250000000Z.json",
      createdAt: "2025-03-01T12:34:56.250Z",
      size: 1536,
    },
    { name: "auto-2025-02-28.json", createdAt: "2025-02-28T10:00:00.000Z", size: 1000 },
  ],
};

function deferred<T>() {
  let resolve: (value: T) => void = () => {};
  const promise = new Promise<T>((done) => (resolve = done));
  return { promise, resolve };
}

function renderData(study: Partial<StudyValue> = {}) {
  const restoreWorkspace = vi.fn(async () => true);
  const value = studyValue({
    data: sampleWorkspace(),
    dispatch: async () => true,
    restoreWorkspace,
    ...study,
  });
  render(
    <StudyContext.Provider value={value}>
      <DataView />
    </StudyContext.Provider>,
  );
  return { restoreWorkspace: value.restoreWorkspace as typeof restoreWorkspace };
}

const backupText = () => screen.getByLabelText<HTMLTextAreaElement>("JSON do backup");
const fileInput = () => screen.getByLabelText<HTMLInputElement>("Arquivo de backup");
const previewRegion = () => screen.queryByRole("region", { name: "Prévia da restauração" });

function figures(element: HTMLElement) {
  return within(element)
    .getAllByRole("term")
    .map((term) => `${term.textContent} ${term.nextElementSibling?.textContent}`);
}

function slowFile(name: string) {
  const read = deferred<string>();
  const file = new File([""], name);
  file.text = () => read.promise;
  return { file, finish: (text: string) => act(async () => read.resolve(text)) };
}

beforeEach(() => {
  // jsdom has the element but not its modal behaviour.
  HTMLDialogElement.prototype.showModal = function showModal(this: HTMLDialogElement) {
    this.setAttribute("open", "");
  };
  HTMLDialogElement.prototype.close = function close(this: HTMLDialogElement) {
    this.removeAttribute("open");
  };
  host.readDesktopInfo.mockResolvedValue(structuredClone(INFO));
});

afterEach(() => {
  cleanup();
  vi.clearAllMocks();
});

describe("restore source", () => {
  it("keeps text typed while a chosen file was still being read", async () => {
    renderData();
    const slow = slowFile("backup.json");
    fireEvent.change(fileInput(), { target: { files: [slow.file] } });
    expect(fileInput().value).toBe("");
    fireEvent.change(backupText(), { target: { value: "digitado" } });
    await slow.finish(serializeBackup(sampleWorkspace()));
    expect(backupText().value).toBe("digitado");
    expect(screen.queryByText(/Arquivo selecionado/)).toBeNull();
  });

  it("takes a file dropped on the panel as chosen, and leaves dragged text to the text area", async () => {
    renderData();
    const panel = backupText().closest<HTMLElement>(".panel-body")!;
    const slow = slowFile("solto.json");
    const files = { types: ["Files"], files: [slow.file], dropEffect: "none" };
    fireEvent.dragEnter(panel, { dataTransfer: files });
    fireEvent.dragEnter(backupText(), { dataTransfer: files });
    fireEvent.dragLeave(backupText(), { dataTransfer: files });
    expect(panel.classList).toContain("file-drop-over");
    fireEvent.dragOver(panel, { dataTransfer: files });
    expect(files.dropEffect).toBe("copy");
    expect(fireEvent.drop(backupText(), { dataTransfer: files })).toBe(false);
    expect(panel.classList).not.toContain("file-drop-over");
    const text = serializeBackup(sampleWorkspace());
    await slow.finish(text);
    expect(backupText().value).toBe(text);
    expect(screen.getByText("Arquivo selecionado: solto.json")).toBeTruthy();

    const words = { types: ["text/plain"], files: [] };
    expect(fireEvent.dragOver(panel, { dataTransfer: words })).toBe(true);
    expect(fireEvent.drop(panel, { dataTransfer: words })).toBe(true);
  });

  it("reads the same file twice, dropping the byte-order mark, and validates into a preview", async () => {
    renderData();
    const text = serializeBackup(sampleWorkspace());
    for (const round of [1, 2]) {
      const slow = slowFile("copia.json");
      fireEvent.change(fileInput(), { target: { files: [slow.file] } });
      await slow.finish("\uFEFF" + text);
      expect(backupText().value).toBe(text);
      expect(screen.getByText("Arquivo selecionado: copia.json")).toBeTruthy();
      if (round === 1) fireEvent.change(backupText(), { target: { value: "" } });
    }
    fireEvent.click(screen.getByRole("button", { name: "Validar backup" }));
    expect(figures(previewRegion()!)).toEqual([
      "Disciplinas 2",
      "Conteúdos 4",
      "Tarefas e marcos 4",
      "Materiais 2",
      "Sessões 1",
    ]);
  });

  it("drops a preview validated while a file was read once the file's text lands", async () => {
    renderData();
    fireEvent.change(backupText(), { target: { value: JSON.stringify(sampleWorkspace()) } });
    const slow = slowFile("novo.json");
    fireEvent.change(fileInput(), { target: { files: [slow.file] } });
    fireEvent.click(screen.getByRole("button", { name: "Validar backup" }));
    expect(previewRegion()).toBeTruthy();
    await slow.finish(serializeBackup(sampleWorkspace()));
    expect(screen.getByText("Arquivo selecionado: novo.json")).toBeTruthy();
    expect(previewRegion()).toBeNull();
  });

  it("refuses text that is no backup with the reader's message and no preview", () => {
    renderData();
    fireEvent.change(backupText(), { target: { value: "[1, 2]" } });
    fireEvent.click(screen.getByRole("button", { name: "Validar backup" }));
    expect(screen.getByRole("alert").textContent).toBe(
      "O arquivo não contém um workspace válido do Ivra. Confira a versão, os campos e as referências entre disciplinas e conteúdos. Nenhum dado foi substituído.",
    );
    expect(backupText().getAttribute("aria-invalid")).toBe("true");
    expect(previewRegion()).toBeNull();
  });
});

describe("restore", () => {
  function previewBareWorkspace(workspace: Workspace) {
    fireEvent.change(backupText(), { target: { value: JSON.stringify(workspace) } });
    fireEvent.click(screen.getByRole("button", { name: "Validar backup" }));
  }

  it("restores the previewed workspace after the confirmation and empties the flow", async () => {
    const { restoreWorkspace } = renderData();
    const backup = { ...sampleWorkspace(), revision: 500 };
    previewBareWorkspace(backup);
    const restoreButton = screen.getByRole("button", { name: "Restaurar este backup" });
    restoreButton.focus();
    fireEvent.click(restoreButton);
    const dialog = screen.getByRole("dialog", { name: "Substituir o workspace atual?" });
    expect(dialog.textContent).toContain(
      "Confirme apenas se você já guardou uma cópia dos dados atuais que deseja preservar.",
    );
    await act(async () =>
      fireEvent.click(within(dialog).getByRole("button", { name: "Confirmar restauração" })),
    );
    expect(restoreWorkspace).toHaveBeenCalledWith(backup);
    expect(screen.queryByRole("dialog")).toBeNull();
    const status = shownStatus();
    expect(status.textContent).toBe(
      "Restauração concluída. Seus dados foram gravados; o cronômetro permanece parado até você retomar.",
    );
    // The button that opened the dialog went with the preview; the news takes the focus.
    expect(document.activeElement).toBe(status);
    expect(backupText().value).toBe("");
    expect(previewRegion()).toBeNull();
  });

  it("keeps the dialog open with the reason when the restore is not stored", async () => {
    renderData({ restoreWorkspace: vi.fn(async () => false), error: "Falha no armazenamento." });
    previewBareWorkspace(sampleWorkspace());
    fireEvent.click(screen.getByRole("button", { name: "Restaurar este backup" }));
    const dialog = screen.getByRole("dialog");
    expect(dialog.textContent).toContain("Há um aviso de armazenamento.");
    await act(async () =>
      fireEvent.click(within(dialog).getByRole("button", { name: "Confirmar restauração" })),
    );
    expect(within(dialog).getByRole("alert").textContent).toBe(
      "Não foi possível gravar a restauração. Os dados atuais foram preservados; confira o aviso de armazenamento.",
    );
    expect(previewRegion()).toBeTruthy();
  });

  it("refuses to start while the current timer runs", () => {
    const running = sampleWorkspace();
    running.timer = { ...running.timer, status: "running" };
    renderData({ data: running });
    previewBareWorkspace(sampleWorkspace());
    expect(within(previewRegion()!).getByRole("status").textContent).toBe(
      "Pause ou encerre o estudo em andamento antes de restaurar.",
    );
    expect(screen.getByRole("button", { name: "Restaurar este backup" })).toHaveProperty(
      "disabled",
      true,
    );
  });
});

describe("desktop copies", () => {
  it("lists the host copies with time and size and previews one of them", async () => {
    renderData({ storageKind: "desktop" });
    const list = await screen.findByRole("region", { name: "Backups locais" });
    expect(
      within(list)
        .getAllByRole("listitem")
        .map((item) => item.textContent),
    ).toEqual([
      "manual-2025-03-01T12-34-56-250000000Z.json01/03/2025, 09:34 · 1,5 KBConferir backup",
      "auto-2025-02-28.json28/02/2025, 07:00 · 1000 bytesConferir backup",
    ]);
    expect(screen.getByText(INFO.databasePath)).toBeTruthy();

    const text = JSON.stringify(sampleWorkspace());
    host.readBackup.mockResolvedValue(text);
    Element.prototype.scrollIntoView = vi.fn();
    await act(async () =>
      fireEvent.click(
        screen.getByRole("button", { name: `Preparar restauração de ${INFO.backups[1].name}` }),
      ),
    );
    expect(host.readBackup).toHaveBeenCalledWith("auto-2025-02-28.json");
    expect(backupText().value).toBe(text);
    expect(screen.getByText("Arquivo selecionado: auto-2025-02-28.json")).toBeTruthy();
    expect(previewRegion()!.textContent).toContain(
      "Uma cópia dos dados atuais será criada antes da substituição.",
    );
    expect(Element.prototype.scrollIntoView).toHaveBeenCalled();

    // Checking another copy that turns out damaged leaves no preview of the first to restore.
    host.readBackup.mockResolvedValue('{"format":');
    await act(async () =>
      fireEvent.click(
        screen.getByRole("button", { name: `Preparar restauração de ${INFO.backups[0].name}` }),
      ),
    );
    expect(document.getElementById("data-error")?.textContent).toMatch(
      /^Não foi possível ler o JSON do backup\./,
    );
    expect(previewRegion()).toBeNull();
    expect(screen.queryByRole("button", { name: "Restaurar este backup" })).toBeNull();
  });

  it("disables every starting control while a backup runs, then lists the new copy", async () => {
    renderData({ storageKind: "desktop" });
    await screen.findByRole("region", { name: "Backups locais" });
    fireEvent.change(backupText(), { target: { value: "{}" } });
    const created = deferred<session.BackupInfo>();
    host.createBackup.mockReturnValue(created.promise);
    fireEvent.click(screen.getByRole("button", { name: "Criar backup" }));

    expect(screen.getByRole("button", { name: "Gerando backup…" })).toHaveProperty(
      "disabled",
      true,
    );
    for (const name of [
      "Validar backup",
      "Atualizar lista",
      "Abrir pasta de dados",
      /Preparar restauração/,
    ]) {
      for (const button of screen.getAllByRole("button", { name })) {
        expect(button).toHaveProperty("disabled", true);
      }
    }
    const newest = {
      name: "manual-2025-03-02T08-00-00-000000000Z.json",
      createdAt: "2025-03-02T08:00:00.000Z",
      size: 2048,
    };
    host.readDesktopInfo.mockResolvedValue({ ...INFO, backups: [newest, ...INFO.backups] });
    await act(async () => created.resolve(newest));
    expect(shownStatus().textContent).toBe(`Backup salvo: ${newest.name}.`);
    expect(screen.getByText(newest.name)).toBeTruthy();
  });

  it("shows a failed listing only in the files panel", async () => {
    host.readDesktopInfo.mockRejectedValue("O armazenamento local está ocupado. Tente novamente.");
    renderData({ storageKind: "desktop" });
    const files = screen.getByRole("region", { name: "Arquivos neste computador" });
    expect((await within(files).findByRole("alert")).textContent).toBe(
      "O armazenamento local está ocupado. Tente novamente.",
    );
    expect(screen.queryByRole("region", { name: "Backups locais" })).toBeNull();
    // The query has ended: nothing says it is still under way.
    expect(within(files).queryByText("Consultando as pastas do aplicativo…")).toBeNull();
  });
});

describe("browser mode", () => {
  it("has no host panels and downloads the backup", () => {
    renderData();
    URL.createObjectURL = vi.fn(() => "blob:backup");
    URL.revokeObjectURL = vi.fn();
    const clicked: string[] = [];
    HTMLAnchorElement.prototype.click = function (this: HTMLAnchorElement) {
      clicked.push(this.download);
    };
    fireEvent.click(screen.getByRole("button", { name: "Baixar backup completo" }));
    expect(clicked[0]).toMatch(/^ivra-backup-\d{4}-\d\d-\d\dT\d\d-\d\d-\d\d-\d{3}Z\.json$/);
    expect(URL.revokeObjectURL).toHaveBeenCalledWith("blob:backup");
    expect(shownStatus().textContent).toBe(
      "Arquivo de backup gerado. Guarde-o em uma pasta de sua preferência.",
    );
    expect(screen.queryByRole("region", { name: "Arquivos neste computador" })).toBeNull();
    expect(screen.queryByRole("region", { name: "Backups locais" })).toBeNull();
    expect(host.readDesktopInfo).not.toHaveBeenCalled();
  });
});
