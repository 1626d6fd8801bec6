// @vitest-environment jsdom
import { act, cleanup, fireEvent, screen, within } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { createEmptyWorkspace, type Resource, type Workspace } from "../../../model";
import { resource, subject } from "../../../model/testing/workspaceFixture";
import { DRAFTS_KEY, type StorageKind } from "../../../session";
import { draftArea, FakeStudy, renderResources, storedDrafts, type Outcome } from "./viewHarness";

const note = resource("nota", {
  title: "Derivadas",
  content: "Regra da cadeia",
  subjectId: "calc",
});
const link = resource("link", {
  type: "link",
  title: "MDN",
  url: "https://developer.mozilla.org/",
  updatedAt: "2024-05-01T12:00:00.000Z",
});

function workspace(resources: Resource[] = [note, link]): Workspace {
  return { ...createEmptyWorkspace(), subjects: [subject("calc", "Cálculo")], resources };
}

const titleField = () => screen.getByLabelText<HTMLInputElement>("Título do material");
const contentField = () => screen.getByLabelText<HTMLTextAreaElement>(/Conteúdo da nota|Descrição/);
const footerStatus = () => screen.getByRole("status").textContent;
const saves = (study: FakeStudy) =>
  study.dispatch.mock.calls.map(([action]) => action).filter((a) => a.type === "resource.save");

async function wait(ms: number) {
  await act(() => vi.advanceTimersByTimeAsync(ms));
}

function seedDrafts(kind: StorageKind, drafts: Record<string, unknown>) {
  draftArea(kind).setItem(DRAFTS_KEY, JSON.stringify(drafts));
}

function draft(id: string, generation: number, value: Partial<Resource>) {
  const base = [note, link].find((item) => item.id === id) ?? note;
  const { title, type, content, url, subjectId } = { ...base, ...value };
  return { id, generation, status: "saving", value: { title, type, content, url, subjectId } };
}

beforeEach(() => {
  vi.useFakeTimers({ toFake: ["setTimeout", "clearTimeout"] });
  localStorage.clear();
  sessionStorage.clear();
});

afterEach(() => {
  cleanup();
  vi.useRealTimers();
});

describe("typing and autosave", () => {
  it("takes ids such as constructor and toString as plain ids", async () => {
    const odd = ["constructor", "toString"].map((id, index) =>
      resource(id, { title: `Nota ${id}`, updatedAt: `2024-05-0${index + 1}T12:00:00.000Z` }),
    );
    const study = new FakeStudy(workspace(odd));
    renderResources(study, { resourceId: "constructor" });
    // Leaving a material saves its draft first: these have none, whatever their ids name.
    const list = screen.getByRole("region", { name: "Lista de materiais" });
    fireEvent.click(within(list).getByRole("button", { name: /Nota toString/ }));
    await wait(0);
    fireEvent.click(within(list).getByRole("button", { name: /Nota constructor/ }));
    await wait(0);
    expect(saves(study)).toEqual([]);
    fireEvent.change(contentField(), { target: { value: "Texto novo" } });
    await wait(600);
    expect(saves(study).map((action) => action.id)).toEqual(["constructor"]);
    expect(footerStatus()).toBe("Todas as alterações salvas");
  });

  it("keeps the edit pending until 600 ms after the last keystroke, then saves and settles", async () => {
    const study = new FakeStudy(workspace());
    renderResources(study, { resourceId: "nota" });
    for (const text of ["R", "Re", "Reg"]) {
      fireEvent.change(contentField(), { target: { value: text } });
      expect(footerStatus()).toBe("Alterações pendentes");
      await wait(400);
    }
    expect(study.dispatch).not.toHaveBeenCalled();
    expect(storedDrafts()).toMatchObject({ nota: { generation: 3, value: { content: "Reg" } } });

    fireEvent.change(titleField(), { target: { value: "  Derivadas II  " } });
    await wait(599);
    expect(study.dispatch).not.toHaveBeenCalled();
    await wait(1);
    expect(saves(study)).toEqual([
      {
        type: "resource.save",
        id: "nota",
        resource: {
          type: "note",
          title: "Derivadas II",
          content: "Reg",
          url: "",
          subjectId: "calc",
        },
      },
    ]);
    expect(footerStatus()).toBe("Todas as alterações salvas");
    expect(storedDrafts()).toEqual({});
    const list = screen.getByRole("region", { name: "Lista de materiais" });
    expect(within(list).getByRole("button", { name: /Derivadas II/ })).toBeTruthy();
  });

  it("keeps editing when the drafts store cannot be written", async () => {
    const study = new FakeStudy(workspace());
    const setItem = vi.spyOn(Storage.prototype, "setItem").mockImplementation(() => {
      throw new DOMException("cheio", "QuotaExceededError");
    });
    renderResources(study, { resourceId: "nota" });
    fireEvent.change(contentField(), { target: { value: "Nova linha" } });
    expect(contentField().value).toBe("Nova linha");
    await wait(600);
    setItem.mockRestore();
    expect(study.document.resources.find((item) => item.id === "nota")?.content).toBe("Nova linha");
  });
});

describe("a draft that cannot be saved", () => {
  it.each([
    {
      name: "an empty title",
      open: "nota",
      field: () => titleField(),
      value: "   ",
      message: "O título não pode ficar vazio.",
    },
    {
      name: "an FTP address",
      open: "link",
      field: () => screen.getByLabelText<HTMLInputElement>("Endereço da referência"),
      value: "ftp://files.example.org/a.pdf",
      message: "Use um endereço completo http:// ou https://.",
    },
  ])("is never dispatched with $name", async ({ open, field, value, message }) => {
    const study = new FakeStudy(workspace());
    renderResources(study, { resourceId: open });
    fireEvent.change(field(), { target: { value } });
    await wait(600);
    expect(study.dispatch).not.toHaveBeenCalled();
    // The status speaks the reason too, and the field at fault is described by it.
    expect(footerStatus()).toBe(`Não foi possível salvar. ${message}`);
    expect(field().getAttribute("aria-invalid")).toBe("true");
    const description = field().getAttribute("aria-describedby");
    expect(document.getElementById(description ?? "")?.textContent).toBe(message);
    expect(screen.queryByRole("button", { name: "Abrir referência" })).toBeNull();
    // The timer leaves errors alone; the text stays in the store.
    await wait(5000);
    expect(study.dispatch).not.toHaveBeenCalled();
    expect(Object.keys(storedDrafts())).toEqual([open]);
  });

  it.each<[StorageKind, Outcome, string]>([
    [
      "browser",
      false,
      "Verifique o armazenamento do navegador. Sua edição permanece disponível nesta tela.",
    ],
    [
      "desktop",
      false,
      "Verifique o armazenamento local. Sua edição permanece disponível nesta tela.",
    ],
    [
      "desktop",
      "throw",
      "Verifique o armazenamento local. Sua edição permanece disponível nesta tela.",
    ],
  ])(
    "in %s storage after a %s dispatch shows the storage text, and Tentar salvar retries",
    async (kind, outcome, message) => {
      const study = new FakeStudy(workspace(), kind);
      study.respond = () => outcome;
      renderResources(study, { resourceId: "nota" });
      fireEvent.change(contentField(), { target: { value: "texto importante" } });
      await wait(600);
      expect(footerStatus()).toBe(`Não foi possível salvar. ${message}`);
      expect(screen.getByText(message)).toBeTruthy();
      expect(contentField().value).toBe("texto importante");
      expect(storedDrafts(kind)).toMatchObject({
        nota: { value: { content: "texto importante" } },
      });

      study.respond = () => true;
      fireEvent.click(screen.getByRole("button", { name: "Tentar salvar" }));
      await wait(0);
      expect(footerStatus()).toBe("Todas as alterações salvas");
      expect(storedDrafts(kind)).toEqual({});
    },
  );
});

describe("a save that ends after a newer edit", () => {
  it("leaves the newer edit pending and saves it afterwards", async () => {
    const study = new FakeStudy(workspace());
    let release: (outcome: Outcome) => void = () => {};
    study.respond = () => new Promise<Outcome>((done) => (release = done));
    renderResources(study, { resourceId: "nota" });
    fireEvent.change(contentField(), { target: { value: "primeira" } });
    await wait(600);
    expect(footerStatus()).toBe("Salvando…");

    fireEvent.change(contentField(), { target: { value: "segunda" } });
    study.respond = () => true;
    release(true);
    await wait(0);
    expect(footerStatus()).toBe("Alterações pendentes");
    expect(storedDrafts()).toMatchObject({ nota: { value: { content: "segunda" } } });

    await wait(600);
    expect(saves(study).map((action) => action.resource.content)).toEqual(["primeira", "segunda"]);
    expect(footerStatus()).toBe("Todas as alterações salvas");
    expect(storedDrafts()).toEqual({});
  });
});

describe("settling while the storage reports an error", () => {
  it.each<[StorageKind, string]>([
    ["desktop", "Gravação no armazenamento local não confirmada; confira o aviso acima"],
    ["browser", "Alterações disponíveis nesta aba; confira o aviso acima"],
  ])("keeps a safety copy in %s storage", async (kind, text) => {
    const study = new FakeStudy(workspace(), kind);
    study.stickyError = "Não foi possível gravar.";
    renderResources(study, { resourceId: "nota" });
    fireEvent.change(contentField(), { target: { value: "a salvo" } });
    await wait(600);
    expect(footerStatus()).toBe(text);
    expect(storedDrafts(kind)).toMatchObject({ nota: { value: { content: "a salvo" } } });
  });
});

describe("opening the view with stored drafts", () => {
  it("restores the drafts that still differ, drops the rest, and selects the last one", async () => {
    seedDrafts("browser", {
      link: draft("link", 4, { content: "resumo não salvo" }),
      nota: draft("nota", 2, { title: "Derivadas (rascunho)", subjectId: "apagada" }),
      same: draft("link", 1, {}),
      gone: { ...draft("nota", 1, { content: "x" }), id: "gone" },
    });
    const study = new FakeStudy(workspace());
    renderResources(study);
    expect(titleField().value).toBe("Derivadas (rascunho)");
    expect(footerStatus()).toBe("Alterações pendentes");
    expect(screen.getByLabelText<HTMLSelectElement>("Disciplina do material").value).toBe("");
    expect(Object.keys(storedDrafts())).toEqual(["link", "nota"]);

    await wait(600);
    const saved = Object.fromEntries(saves(study).map((action) => [action.id, action.resource]));
    expect(saved.link).toMatchObject({ content: "resumo não salvo" });
    expect(saved.nota).toMatchObject({ title: "Derivadas (rascunho)", subjectId: null });
    expect(storedDrafts()).toEqual({});
  });

  it.each([
    ["no entry", null],
    ["not JSON", "{oops"],
    ["a record without status", JSON.stringify({ nota: { id: "nota", generation: 1, value: {} } })],
    ["a negative generation", JSON.stringify({ nota: { ...draft("nota", -1, {}) } })],
    ["a list", "[]"],
  ])("reads %s as no drafts", (_name, text) => {
    if (text !== null) sessionStorage.setItem(DRAFTS_KEY, text);
    renderResources(new FakeStudy(workspace()));
    expect(screen.getByText("Selecione um material")).toBeTruthy();
  });
});

describe("following the document", () => {
  it("drops a deleted subject from a draft and saves it again", async () => {
    const study = new FakeStudy(workspace());
    renderResources(study, { resourceId: "nota" });
    fireEvent.change(contentField(), { target: { value: "ainda aqui" } });
    act(() => study.replace({ ...study.document, subjects: [] }));
    await wait(600);
    expect(saves(study).at(-1)?.resource).toMatchObject({ content: "ainda aqui", subjectId: null });
    expect(footerStatus()).toBe("Todas as alterações salvas");
  });

  it("forgets the draft and the selection of a material deleted elsewhere", async () => {
    const study = new FakeStudy(workspace());
    study.respond = () => false;
    renderResources(study, { resourceId: "nota" });
    fireEvent.change(contentField(), { target: { value: "perdido" } });
    await wait(600);
    act(() => study.replace({ ...study.document, resources: [link] }));
    expect(screen.getByText("Selecione um material")).toBeTruthy();
    expect(storedDrafts()).toEqual({});
  });
});

describe("leaving the view", () => {
  it.each([
    {
      name: "an empty title keeps the stored title",
      open: "nota",
      edit: () => {
        fireEvent.change(contentField(), { target: { value: "corpo novo" } });
        fireEvent.change(titleField(), { target: { value: "" } });
      },
      expected: { title: "Derivadas", content: "corpo novo" },
      error: "O título não pode ficar vazio.",
    },
    {
      name: "an invalid address keeps the stored address",
      open: "link",
      edit: () => {
        fireEvent.change(contentField(), { target: { value: "por que ler" } });
        fireEvent.change(screen.getByLabelText("Endereço da referência"), {
          target: { value: "javascript:alert(1)" },
        });
      },
      expected: { url: "https://developer.mozilla.org/", content: "por que ler" },
      error: "Use um endereço completo http:// ou https://.",
    },
  ])("saves the rest of the edit: $name", async ({ open, edit, expected, error }) => {
    const study = new FakeStudy(workspace());
    const view = renderResources(study, { resourceId: open });
    edit();
    view.leave();
    expect(saves(study).map((action) => action.resource)).toEqual([
      expect.objectContaining(expected),
    ]);
    await wait(0);
    // The draft stays in the store: the next opening shows the invalid edit again.
    view.reopen();
    await wait(600);
    expect(footerStatus()).toBe(`Não foi possível salvar. ${error}`);
  });

  it("sends a draft that was mid-save once more and keeps it in the store", async () => {
    const study = new FakeStudy(workspace());
    study.respond = () => new Promise<Outcome>(() => {});
    const view = renderResources(study, { resourceId: "nota" });
    fireEvent.change(contentField(), { target: { value: "meio do caminho" } });
    await wait(600);
    view.leave();
    expect(saves(study).map((action) => action.resource.content)).toEqual([
      "meio do caminho",
      "meio do caminho",
    ]);
    expect(storedDrafts()).toMatchObject({ nota: { value: { content: "meio do caminho" } } });
  });
});

describe("choosing and deleting", () => {
  it("saves the open draft at once when another material is chosen", async () => {
    const study = new FakeStudy(workspace());
    renderResources(study, { resourceId: "nota" });
    fireEvent.change(contentField(), { target: { value: "troca rápida" } });
    fireEvent.click(screen.getByRole("button", { name: /MDN/ }));
    await wait(0);
    expect(saves(study)).toHaveLength(1);
    expect(titleField().value).toBe("MDN");
  });

  it("waits for a save under way, then forgets the draft and deletes the material", async () => {
    const study = new FakeStudy(workspace());
    let release: (outcome: Outcome) => void = () => {};
    study.respond = (action) =>
      action.type === "resource.save" ? new Promise<Outcome>((done) => (release = done)) : true;
    vi.spyOn(window, "confirm").mockReturnValue(true);
    renderResources(study, { resourceId: "nota" });
    fireEvent.change(contentField(), { target: { value: "a apagar" } });
    await wait(600);
    fireEvent.click(screen.getByRole("button", { name: "Excluir material Derivadas" }));
    expect(window.confirm).toHaveBeenCalledWith(
      "Excluir “Derivadas”? Esta ação não pode ser desfeita.",
    );
    await wait(0);
    expect(study.dispatch.mock.calls.map(([action]) => action.type)).toEqual(["resource.save"]);
    release(true);
    await wait(0);
    expect(study.dispatch.mock.calls.map(([action]) => action.type)).toEqual([
      "resource.save",
      "resource.delete",
    ]);
    expect(storedDrafts()).toEqual({});
    expect(screen.getByText("Selecione um material")).toBeTruthy();
  });
});
