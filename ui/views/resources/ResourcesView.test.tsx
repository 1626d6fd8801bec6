// @vitest-environment jsdom
import { act, cleanup, fireEvent, screen, within } from "@testing-library/react";
import { afterEach, beforeAll, beforeEach, describe, expect, it, vi } from "vitest";
import { createEmptyWorkspace, type Resource, type Workspace } from "../../../model";
import { resource, subject } from "../../../model/testing/workspaceFixture";
import { emulateModalDialogs, FakeStudy, renderResources, type Outcome } from "./viewHarness";

const materials: Resource[] = [
  resource("velha", {
    title: "Limites",
    content: "## **Épsilon** e _delta_",
    updatedAt: "2024-05-01T10:00:00.000Z",
    subjectId: "calc",
  }),
  resource("nova", {
    title: "Ácidos",
    content: "Reação ÁCIDA forte",
    updatedAt: "2024-05-09T10:00:00.000Z",
    subjectId: "quim",
  }),
  resource("marcas", { title: "", content: "######", updatedAt: "2024-05-05T10:00:00.000Z" }),
  resource("ref", {
    type: "link",
    title: "MDN",
    url: "https://developer.mozilla.org/",
    updatedAt: "2024-05-03T10:00:00.000Z",
  }),
];

function workspace(resources = materials): Workspace {
  return {
    ...createEmptyWorkspace(),
    subjects: [subject("calc", "Cálculo"), subject("quim", "Química")],
    resources,
  };
}

const list = () => screen.getByRole("region", { name: "Lista de materiais" });
const rows = () =>
  within(list())
    .queryAllByRole("button")
    .filter((button) => button.classList.contains("resource-item"));
const rowTitles = () => rows().map((row) => row.querySelector(".resource-item-title")?.textContent);

beforeAll(emulateModalDialogs);

beforeEach(() => {
  localStorage.clear();
  sessionStorage.clear();
});

afterEach(() => {
  cleanup();
  vi.useRealTimers();
});

describe("material list", () => {
  it("lists newest first with excerpts, subjects and the count", () => {
    renderResources(new FakeStudy(workspace()));
    expect(rowTitles()).toEqual(["Ácidos", "Nota sem título", "MDN", "Limites"]);
    expect(within(list()).getByText("4 materiais")).toBeTruthy();
    const excerpts = rows().map((row) => row.querySelector(".resource-item-excerpt")?.textContent);
    expect(excerpts).toEqual([
      "Reação ÁCIDA forte",
      "Sem conteúdo.",
      "https://developer.mozilla.org/",
      " Épsilon e delta",
    ]);
    expect(rows()[0].querySelector(".resource-item-meta")?.textContent).toBe("Química·09 de mai.");
    expect(rows()[1].querySelector(".resource-item-meta")?.textContent).toBe("05 de mai.");
  });

  it.each([
    [{ search: "ácida" }, ["Ácidos"]],
    [{ search: "mozilla" }, ["MDN"]],
    [{ search: " mdn" }, []],
    [{ subject: "none" }, ["Nota sem título", "MDN"]],
    [{ subject: "calc" }, ["Limites"]],
    [{ type: "link" }, ["MDN"]],
    [{ type: "note", subject: "quim" }, ["Ácidos"]],
  ])("filters by %j", (filters, expected) => {
    renderResources(new FakeStudy(workspace()));
    if ("search" in filters) {
      fireEvent.change(screen.getByLabelText("Pesquisar materiais"), {
        target: { value: filters.search },
      });
    }
    if ("subject" in filters) {
      fireEvent.change(screen.getByLabelText("Filtrar materiais por disciplina"), {
        target: { value: filters.subject },
      });
    }
    if ("type" in filters) {
      fireEvent.change(screen.getByLabelText("Tipo de material"), {
        target: { value: filters.type },
      });
    }
    expect(rowTitles()).toEqual(expected);
    if (expected.length === 0) {
      expect(screen.getByText("Nenhum material encontrado")).toBeTruthy();
      fireEvent.click(screen.getByRole("button", { name: "Limpar filtros" }));
      expect(rows()).toHaveLength(4);
    } else {
      expect(
        within(list()).getByText(expected.length === 1 ? "1 material" : "2 materiais"),
      ).toBeTruthy();
    }
  });

  it("offers the first note on an empty workspace and leads to the import view", () => {
    const view = renderResources(new FakeStudy(workspace([])));
    expect(screen.getByText("Nenhum material")).toBeTruthy();
    fireEvent.click(screen.getByRole("button", { name: "Importar JSON" }));
    expect(view.navigate).toHaveBeenCalledWith("import", { importKind: "resources" });
    fireEvent.click(screen.getByRole("button", { name: "Criar primeira nota" }));
    expect(screen.getByRole("dialog", { name: "Nova nota" })).toBeTruthy();
  });
});

describe("targets", () => {
  it("takes the subject filter and a creation from the target, and a later resource target", () => {
    const view = renderResources(new FakeStudy(workspace()), { subjectId: "calc", create: "link" });
    expect(rowTitles()).toEqual(["Limites"]);
    const dialog = screen.getByRole("dialog", { name: "Adicionar referência" });
    expect(within(dialog).getByLabelText<HTMLSelectElement>("Disciplina").value).toBe("calc");
    fireEvent.click(within(dialog).getByRole("button", { name: "Cancelar" }));

    view.retarget({ resourceId: "ref" });
    expect(screen.getByLabelText<HTMLInputElement>("Título do material").value).toBe("MDN");
    expect(screen.getByRole("button", { name: "Abrir referência" })).toBeTruthy();
  });
});

describe("creating a material", () => {
  function fill(dialog: HTMLElement, fields: Record<string, string>) {
    for (const [label, value] of Object.entries(fields)) {
      fireEvent.change(within(dialog).getByLabelText(new RegExp(`^${label}`)), {
        target: { value },
      });
    }
  }

  it.each([
    [{ Título: "   " }, "Escreva um título para o material.", "Título"],
    [
      { Título: "RFC", Endereço: "ftp://x.org" },
      "Informe um endereço completo começando com http:// ou https://.",
      "Endereço",
    ],
  ])("refuses %j with its message and dispatches nothing", (fields, message, atFault) => {
    const study = new FakeStudy(workspace());
    renderResources(study, { create: "link" });
    const dialog = screen.getByRole("dialog");
    fill(dialog, fields);
    fireEvent.click(within(dialog).getByRole("button", { name: "Salvar referência" }));
    const alert = within(dialog).getByRole("alert");
    expect(alert.textContent).toBe(message);
    // The field at fault is marked invalid and described by the message.
    const field = within(dialog).getByLabelText(new RegExp(`^${atFault}`));
    expect([field.getAttribute("aria-invalid"), field.getAttribute("aria-describedby")]).toEqual([
      "true",
      alert.id,
    ]);
    expect(study.dispatch).not.toHaveBeenCalled();
  });

  it("creates a link without subject, resets the subject filter and opens it in the editor", async () => {
    const study = new FakeStudy(workspace());
    renderResources(study, { subjectId: "calc" });
    fireEvent.click(screen.getByRole("button", { name: "Adicionar link" }));
    const dialog = screen.getByRole("dialog");
    fill(dialog, {
      Título: " Guia ",
      Disciplina: "",
      Endereço: " https://guia.org ",
      Descrição: "ler",
    });
    await act(async () => {
      fireEvent.click(within(dialog).getByRole("button", { name: "Salvar referência" }));
    });
    expect(study.dispatch).toHaveBeenCalledWith({
      type: "resource.save",
      resource: {
        type: "link",
        title: "Guia",
        url: "https://guia.org",
        content: "ler",
        subjectId: null,
      },
    });
    expect(screen.queryByRole("dialog")).toBeNull();
    expect(screen.getByLabelText<HTMLSelectElement>("Filtrar materiais por disciplina").value).toBe(
      "all",
    );
    expect(screen.getByLabelText<HTMLInputElement>("Título do material").value).toBe("Guia");
  });

  it.each<["browser" | "desktop", Outcome, string]>([
    [
      "desktop",
      false,
      "Não foi possível confirmar a gravação no armazenamento local. Verifique o aviso de armazenamento.",
    ],
    [
      "browser",
      false,
      "O material ficou em memória, mas não foi possível confirmar a gravação. Verifique o aviso de armazenamento.",
    ],
    ["browser", "throw", "Não foi possível criar o material. Tente novamente."],
  ])(
    "in %s storage a %s dispatch keeps the dialog open with its message",
    async (kind, outcome, message) => {
      const study = new FakeStudy(workspace(), kind);
      study.respond = () => outcome;
      renderResources(study, { create: "note" });
      const dialog = screen.getByRole("dialog", { name: "Nova nota" });
      fill(dialog, { Título: "Resumo" });
      await act(async () => {
        fireEvent.click(within(dialog).getByRole("button", { name: "Criar nota" }));
      });
      expect(within(dialog).getByRole("alert").textContent).toBe(message);
      expect(within(dialog).getByRole("button", { name: "Criar nota" })).toBeTruthy();
    },
  );
});
