// @vitest-environment jsdom
import { act, cleanup, fireEvent, screen, within } from "@testing-library/react";
import { afterEach, describe, expect, it, vi } from "vitest";
import { node, subject } from "../../../model/testing/workspaceFixture";
import {
  renderView,
  workspace,
  subjectButton,
  dialog,
  confirmWith,
  submitDialog,
  createSubject,
} from "./curriculumHarness";

afterEach(() => {
  cleanup();
  vi.restoreAllMocks();
});

describe("curriculum forms", () => {
  it("selects, each time, the subject that did not exist before the save", async () => {
    renderView(workspace({ subjects: [subject("mat", "Álgebra")] }));
    await createSubject("Álgebra");
    expect(screen.getAllByRole("button", { pressed: true })[0].textContent).toMatch(/^Álgebra/);
    const pressedIndex = () =>
      within(screen.getByRole("region", { name: "Disciplinas" }))
        .getAllByRole("button")
        .findIndex((button) => button.getAttribute("aria-pressed") === "true");
    expect(pressedIndex()).toBe(1);
    await createSubject("Álgebra");
    expect(pressedIndex()).toBe(2);
  });

  it("leaves a form opened after Escape alone when the earlier save ends", async () => {
    const view = renderView(workspace({}));
    let release = () => {};
    view.control.held = new Promise((resolve) => (release = resolve));
    view.control.outcome = "refuse";
    await createSubject("Primeira");
    fireEvent.keyDown(dialog(), { key: "Escape" });
    fireEvent.click(screen.getAllByRole("button", { name: "Nova disciplina" })[0]);
    fireEvent.change(within(dialog()).getByLabelText("Nome da disciplina"), {
      target: { value: "Segunda" },
    });
    await act(async () => release());
    expect(within(dialog()).getByLabelText<HTMLInputElement>("Nome da disciplina").value).toBe(
      "Segunda",
    );
    expect(within(dialog()).queryByRole("alert")).toBeNull();
    expect(within(dialog()).getByRole("button", { name: "Salvar disciplina" })).toHaveProperty(
      "disabled",
      false,
    );
  });

  it("edits the shown subject through its filled form", async () => {
    const view = renderView(
      workspace({
        subjects: [
          subject("mat", "Matemática"),
          subject("fis", "Física", { description: "Mecânica", color: "slate" }),
        ],
      }),
      { subjectId: "fis" },
    );
    fireEvent.click(screen.getByRole("button", { name: "Editar disciplina" }));
    expect(screen.getByRole("heading", { name: "Editar disciplina" })).toBeTruthy();
    expect(screen.getByLabelText<HTMLTextAreaElement>("Descrição").value).toBe("Mecânica");
    expect(screen.getByLabelText<HTMLSelectElement>("Identificação visual").value).toBe("slate");
    await submitDialog({ "Nome da disciplina": "Física I", "Identificação visual": "amber" });
    expect(view.dispatched.at(-1)).toEqual({
      type: "subject.save",
      id: "fis",
      subject: { title: "Física I", description: "Mecânica", color: "amber" },
    });
    expect(subjectButton("Física I").getAttribute("aria-pressed")).toBe("true");
    expect(
      subjectButton("Física I").querySelector(".subject-color")?.getAttribute("data-color"),
    ).toBe("amber");
  });

  it.each([
    {
      form: "subject",
      open: "Nova disciplina",
      field: "Nome da disciplina",
      empty: "Informe o nome da disciplina.",
      refused:
        "A disciplina não pôde ser salva. Confira os campos; ela pode ter sido removida em outra aba.",
      failed: "Não foi possível salvar a disciplina. Tente novamente.",
    },
    {
      form: "content",
      open: "Novo tópico",
      field: "Título do conteúdo",
      empty: "Informe um título para o conteúdo.",
      refused:
        "O conteúdo não pôde ser salvo. A disciplina ou o tópico pode ter sido removido em outra aba.",
      failed: "Não foi possível salvar o conteúdo. Tente novamente.",
    },
  ])("keeps the $form form open with its message when a save fails", async (row) => {
    const view = renderView(workspace({ subjects: [subject("mat", "Matemática")] }));
    fireEvent.click(screen.getByRole("button", { name: row.open }));
    await submitDialog({ [row.field]: "   " });
    expect(within(dialog()).getByRole("alert").textContent).toBe(row.empty);
    expect(view.dispatched).toEqual([]);

    view.control.outcome = "refuse";
    await submitDialog({ [row.field]: "Cálculo" });
    expect(within(dialog()).getByRole("alert").textContent).toBe(row.refused);
    expect(within(dialog()).getByLabelText<HTMLInputElement>(row.field).value).toBe("Cálculo");

    view.control.outcome = "throw";
    await submitDialog();
    expect(within(dialog()).getByRole("alert").textContent).toBe(row.failed);
    expect(within(dialog()).getByRole("button", { name: /^Salvar/ })).toHaveProperty(
      "disabled",
      false,
    );

    fireEvent.click(within(dialog()).getByRole("button", { name: "Cancelar" }));
    fireEvent.click(screen.getByRole("button", { name: row.open }));
    expect(within(dialog()).queryByRole("alert")).toBeNull();
    expect(view.document().revision).toBe(0);
  });

  it("renames a content in place and deletes it after asking", async () => {
    const view = renderView(
      workspace({
        subjects: [subject("mat", "Matemática")],
        nodes: [
          { ...node("alg", "mat"), title: "Álgebra" },
          { ...node("eq1", "mat", "alg"), title: "Equações" },
        ],
      }),
    );
    fireEvent.click(screen.getByRole("button", { name: "Editar Equações" }));
    expect(screen.getByRole("heading", { name: "Editar conteúdo" })).toBeTruthy();
    await submitDialog({ "Título do conteúdo": "Equações lineares" });
    expect(view.dispatched.at(-1)).toEqual({
      type: "node.save",
      id: "eq1",
      node: { title: "Equações lineares", subjectId: "mat", parentId: "alg" },
    });

    fireEvent.click(screen.getByRole("button", { name: "Álgebra" }));
    const ask = confirmWith(true);
    await act(async () => {
      fireEvent.click(screen.getByRole("button", { name: "Excluir Álgebra" }));
    });
    expect(ask).toHaveBeenCalledWith("Excluir “Álgebra” e seus subtópicos?");
    expect(view.document().nodes).toEqual([]);
    expect(screen.queryByText("CONTEÚDO SELECIONADO")).toBeNull();
    expect(screen.getByRole("heading", { level: 3, name: "Nenhum tópico" })).toBeTruthy();
  });
});
