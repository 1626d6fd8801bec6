// @vitest-environment jsdom
import { act, cleanup, fireEvent, screen, within } from "@testing-library/react";
import { afterEach, describe, expect, it, vi } from "vitest";
import { createEmptyWorkspace } from "../../../model";
import { node, resource, subject, task } from "../../../model/testing/workspaceFixture";
import type { NavigationTarget } from "../../shell/navigation";
import {
  renderView,
  workspace,
  subjectButton,
  overviewTitle,
  checkbox,
  confirmWith,
  submitDialog,
} from "./curriculumHarness";

/** Matemática with the topic Álgebra, one of whose two subtopics is done. */
function mixedTopic() {
  return workspace({
    subjects: [subject("mat", "Matemática")],
    nodes: [
      { ...node("alg", "mat"), title: "Álgebra" },
      { ...node("eq1", "mat", "alg", true), title: "Equações" },
      { ...node("eq2", "mat", "alg"), title: "Inequações" },
    ],
  });
}

afterEach(() => {
  cleanup();
  vi.restoreAllMocks();
});

describe("curriculum view", () => {
  it("shows only the empty state without subjects, and selects the first subject created", async () => {
    renderView(createEmptyWorkspace());
    expect(screen.getByRole("heading", { level: 3 }).textContent).toBe("Nenhuma disciplina");
    expect(screen.queryByRole("region", { name: "Disciplinas" })).toBeNull();

    fireEvent.click(screen.getByRole("button", { name: "Criar primeira disciplina" }));
    expect(screen.getByRole("heading", { name: "Nova disciplina" })).toBeTruthy();
    expect(document.activeElement).toBe(screen.getByLabelText("Nome da disciplina"));
    await submitDialog({ "Nome da disciplina": "  Química  ", Descrição: " Reações " });

    expect(screen.queryByRole("dialog")).toBeNull();
    expect(within(overviewTitle()).getByRole("heading", { level: 2 }).textContent).toBe("Química");
    expect(screen.getByText("Reações")).toBeTruthy();
  });

  it("shows a subject without contents as not started, with the topic empty state", () => {
    renderView(workspace({ subjects: [subject("s", "História")] }));
    expect(subjectButton("História").textContent).toBe("HistóriaNenhum conteúdo0%");
    expect(screen.getByText("0 de 0 conteúdos concluídos")).toBeTruthy();
    expect(screen.getByText("Não iniciado").className).toBe("badge status-todo");
    expect(screen.getByText("Organize os conteúdos desta disciplina no seu ritmo.")).toBeTruthy();
    expect(screen.getByRole("heading", { level: 3, name: "Nenhum tópico" })).toBeTruthy();
    expect(screen.getByRole("progressbar", { name: "Progresso de História" })).toBeTruthy();
  });

  it("ticks and unticks a topic through the mixed state, counting final contents only", () => {
    const view = renderView(mixedTopic());
    const topic = checkbox("Álgebra");
    expect([topic.checked, topic.indeterminate]).toEqual([false, true]);
    expect(screen.getByText("1/2")).toBeTruthy();
    expect(subjectButton("Matemática").textContent).toContain("1 de 2 conteúdos50%");
    expect(screen.getByText("Em andamento").className).toBe("badge status-doing");

    fireEvent.click(topic);
    expect(view.dispatched.at(-1)).toEqual({ type: "node.toggle", id: "alg", completed: true });
    expect([checkbox("Álgebra").checked, checkbox("Álgebra").indeterminate]).toEqual([true, false]);
    expect(checkbox("Inequações").checked).toBe(true);
    expect(screen.getByText("2 de 2 conteúdos concluídos")).toBeTruthy();
    expect(screen.getByText("Concluído", { selector: ".badge" }).className).toBe(
      "badge status-done",
    );
    expect(
      screen
        .getByRole("progressbar", { name: "Progresso de Matemática" })
        .getAttribute("aria-valuenow"),
    ).toBe("100");

    fireEvent.click(checkbox("Álgebra"));
    expect(view.dispatched.at(-1)).toEqual({ type: "node.toggle", id: "alg", completed: false });
    expect([checkbox("Equações").checked, checkbox("Inequações").checked]).toEqual([false, false]);
    expect(screen.getByText("Não iniciado")).toBeTruthy();
  });

  it("keeps a topic's mixed state when its tick is not stored", async () => {
    const view = renderView(mixedTopic());
    view.control.outcome = "refuse";
    await act(async () => {
      fireEvent.click(checkbox("Álgebra"));
    });
    expect([checkbox("Álgebra").checked, checkbox("Álgebra").indeterminate]).toEqual([false, true]);
  });

  it("clears a done topic's check box when a subtopic is added under it", async () => {
    const view = renderView(
      workspace({
        subjects: [subject("mat", "Matemática")],
        nodes: [{ ...node("alg", "mat", null, true), title: "Álgebra" }],
      }),
    );
    expect(checkbox("Álgebra").checked).toBe(true);
    expect(screen.getByText("Concluído", { selector: ".tree-note" })).toBeTruthy();

    fireEvent.click(screen.getByRole("button", { name: "Adicionar subtópico em Álgebra" }));
    expect(screen.getByRole("heading", { name: "Novo subtópico" })).toBeTruthy();
    await submitDialog({ "Título do conteúdo": "Polinômios" });

    expect(view.dispatched.at(-1)).toEqual({
      type: "node.save",
      id: undefined,
      node: { title: "Polinômios", subjectId: "mat", parentId: "alg" },
    });
    expect([checkbox("Álgebra").checked, checkbox("Álgebra").indeterminate]).toEqual([
      false,
      false,
    ]);
    expect(screen.getByText("0/1")).toBeTruthy();
    expect(view.document().nodes[0].completed).toBe(true);
  });

  it("collapses a topic and selects a content to show its detail", () => {
    const view = renderView(
      workspace({
        subjects: [subject("mat", "Matemática")],
        nodes: [
          { ...node("alg", "mat"), title: "Álgebra" },
          { ...node("eq1", "mat", "alg", true), title: "Equações" },
        ],
      }),
    );
    const toggle = screen.getByRole("button", { name: "Recolher Álgebra" });
    expect(toggle.getAttribute("aria-expanded")).toBe("true");
    fireEvent.click(toggle);
    expect(screen.queryByText("Equações")).toBeNull();
    expect(
      screen.getByRole("button", { name: "Expandir Álgebra" }).getAttribute("aria-expanded"),
    ).toBe("false");

    fireEvent.click(screen.getByRole("button", { name: "Álgebra" }));
    const detail = screen.getByText("CONTEÚDO SELECIONADO").parentElement!;
    expect(within(detail).getByRole("heading", { level: 3 }).textContent).toBe("Álgebra");
    expect(
      within(detail).getByText("1 de 1 etapas concluídas nesta parte do currículo."),
    ).toBeTruthy();
    fireEvent.click(within(detail).getByRole("button", { name: "Planejar tarefa" }));
    expect(view.navigate).toHaveBeenLastCalledWith("tasks", { subjectId: "mat", create: "task" });
    fireEvent.click(within(detail).getByRole("button", { name: "Criar nota" }));
    expect(view.navigate).toHaveBeenLastCalledWith("resources", {
      subjectId: "mat",
      create: "note",
    });
  });

  it("shows the first remaining subject after the shown one is deleted", async () => {
    const view = renderView(
      workspace({
        subjects: [subject("mat", "Matemática"), subject("fis", "Física")],
        nodes: [node("cin", "fis")],
        tasks: [task("t1", { subjectId: "fis" })],
      }),
      { subjectId: "fis" },
    );
    expect(subjectButton("Física").getAttribute("aria-pressed")).toBe("true");
    const ask = confirmWith(false);
    fireEvent.click(screen.getByRole("button", { name: "Excluir disciplina" }));
    expect(ask).toHaveBeenCalledWith(
      "Excluir “Física” e seu currículo? Tarefas e materiais serão mantidos sem disciplina. " +
        "O histórico de estudo será preservado.",
    );
    expect(view.dispatched).toEqual([]);

    confirmWith(true);
    await act(async () => {
      fireEvent.click(screen.getByRole("button", { name: "Excluir disciplina" }));
    });
    expect(view.dispatched).toEqual([{ type: "subject.delete", id: "fis" }]);
    expect(subjectButton("Matemática").getAttribute("aria-pressed")).toBe("true");
    expect(view.document().tasks[0].subjectId).toBeNull();
  });

  it("follows navigation targets, falling back to the first subject for a stale one", () => {
    const view = renderView(
      workspace({ subjects: [subject("mat", "Matemática"), subject("fis", "Física")] }),
      { subjectId: "gone" },
    );
    expect(subjectButton("Matemática").getAttribute("aria-pressed")).toBe("true");

    view.navigateHere({ subjectId: "fis" });
    expect(subjectButton("Física").getAttribute("aria-pressed")).toBe("true");
    fireEvent.click(subjectButton("Matemática"));
    view.navigateHere({ subjectId: "fis" });
    expect(subjectButton("Física").getAttribute("aria-pressed")).toBe("true");

    view.navigateHere({ create: "subject" });
    expect(screen.getByRole("heading", { name: "Nova disciplina" })).toBeTruthy();
    expect(screen.getByLabelText<HTMLSelectElement>("Identificação visual").value).toBe("forest");
  });

  it("lists four tasks and materials with full counts, each leading to its view", () => {
    const tasks = [1, 2, 3, 4, 5].map((n) =>
      task(`t${n}`, { subjectId: "mat", status: n === 2 ? "doing" : "todo" }),
    );
    const resources = [1, 2, 3, 4, 5, 6].map((n) =>
      resource(`r${n}`, { subjectId: "mat", ...(n === 1 ? { type: "link" as const } : {}) }),
    );
    const view = renderView(
      workspace({
        subjects: [subject("mat", "Matemática"), subject("fis", "Física")],
        tasks: [...tasks, task("other", { subjectId: "fis" })],
        resources,
      }),
    );
    const taskPanel = screen.getByRole("region", { name: /^Tarefas da disciplina/ });
    const materialPanel = screen.getByRole("region", { name: /^Materiais de apoio/ });
    expect(taskPanel.querySelector(".count-label")?.textContent).toBe("5");
    expect(materialPanel.querySelector(".count-label")?.textContent).toBe("6");
    const taskEntries = taskPanel.querySelectorAll(".linked-entry");
    expect([...taskEntries].map((entry) => entry.textContent)).toEqual([
      "Tarefa t1A fazer",
      "Tarefa t2Em andamento",
      "Tarefa t3A fazer",
      "Tarefa t4A fazer",
    ]);
    expect(materialPanel.querySelectorAll(".linked-entry")[0].textContent).toBe("Material r1Link");

    const clicks: Array<[HTMLElement, string, NavigationTarget]> = [
      [
        screen.getByRole("button", { name: "Importar JSON" }),
        "import",
        { importKind: "curriculum" },
      ],
      [
        within(taskPanel).getByRole("button", { name: "Criar tarefa nesta disciplina" }),
        "tasks",
        { subjectId: "mat", create: "task" },
      ],
      [taskEntries[1] as HTMLElement, "tasks", { taskId: "t2", subjectId: "mat" }],
      [
        within(taskPanel).getByRole("button", { name: "Ver tarefas" }),
        "tasks",
        { subjectId: "mat" },
      ],
      [
        within(materialPanel).getByRole("button", { name: "Criar nota nesta disciplina" }),
        "resources",
        { subjectId: "mat", create: "note" },
      ],
      [
        within(materialPanel).getByRole("button", { name: /^Material r3/ }),
        "resources",
        { resourceId: "r3", subjectId: "mat" },
      ],
      [
        within(materialPanel).getByRole("button", { name: "Ver materiais" }),
        "resources",
        { subjectId: "mat" },
      ],
    ];
    for (const [control, viewId, target] of clicks) {
      fireEvent.click(control);
      expect(view.navigate).toHaveBeenLastCalledWith(viewId, target);
    }

    fireEvent.click(subjectButton("Física"));
    expect(screen.getByText("Guarde suas anotações e referências nesta disciplina.")).toBeTruthy();
    expect(
      within(screen.getByRole("region", { name: /^Tarefas da disciplina/ })).getAllByRole(
        "listitem",
      ),
    ).toHaveLength(1);
  });
});
