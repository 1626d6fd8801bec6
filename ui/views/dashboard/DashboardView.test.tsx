// @vitest-environment jsdom
import { act, cleanup, fireEvent, render, screen, within } from "@testing-library/react";
import { useState } from "react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import {
  applyAction,
  createEmptyWorkspace,
  type Workspace,
  type WorkspaceAction,
} from "../../../model";
import { session, subject, task } from "../../../model/testing/workspaceFixture";
import { StudyContext } from "../../../session";
import { DashboardView } from "./DashboardView";
import { studyValue } from "../../testing/studyValue";

// 23:30 on 10 March 2024 in São Paulo, already 11 March in UTC.
const NOW = new Date("2024-03-11T02:30:00.000Z");

interface Harness {
  navigate: ReturnType<typeof vi.fn>;
  actions: WorkspaceAction[];
  current: () => Workspace;
}

/** The view over a document that really changes: each dispatch applies the action. */
function renderDashboard(start: Workspace, refuse = false): Harness {
  const navigate = vi.fn();
  const actions: WorkspaceAction[] = [];
  let latest = start;
  function Study() {
    const [data, setData] = useState(start);
    const dispatch = async (action: WorkspaceAction) => {
      actions.push(action);
      await Promise.resolve();
      if (refuse) return false;
      latest = applyAction(latest, action, NOW.toISOString());
      setData(latest);
      return true;
    };
    const value = studyValue({
      data,
      dispatch,
    });
    return (
      <StudyContext.Provider value={value}>
        <DashboardView navigate={navigate} target={undefined} />
      </StudyContext.Provider>
    );
  }
  render(<Study />);
  return { navigate, actions, current: () => latest };
}

const region = (name: string) => screen.getByRole("region", { name });
const block = (name: string) => screen.getByRole("group", { name });
const status = () => document.querySelector(".layout-status")!;
const columnBlocks = (name: string) =>
  within(region(name))
    .queryAllByRole("group")
    .map((group) => group.getAttribute("aria-label"));

beforeEach(() => {
  vi.useFakeTimers({ now: NOW, toFake: ["Date"] });
});

afterEach(() => {
  cleanup();
  vi.useRealTimers();
});

describe("dashboard page", () => {
  it("shows every panel's empty form on an empty workspace", () => {
    const { navigate } = renderDashboard(createEmptyWorkspace());

    expect(screen.getByRole("heading", { level: 1 }).textContent).toBe("Visão geral");
    expect(screen.getByText("domingo, 10 de março")).toBeTruthy();
    const summary = region("Resumo do estudo");
    expect(
      [...summary.querySelectorAll(".summary-number")].map((figure) => figure.textContent),
    ).toEqual(["0", "0 / 0", "0 min"]);

    expect(within(block("Agenda")).getByText("Nenhuma tarefa pendente")).toBeTruthy();
    expect(within(block("Agenda")).getByText("Nenhum vencimento pendente")).toBeTruthy();
    expect(within(block("Currículo")).getByText("Nenhuma disciplina cadastrada")).toBeTruthy();
    expect(
      within(block("Materiais recentes")).getByText("Nenhum material cadastrado."),
    ).toBeTruthy();
    expect(within(block("Tempo de estudo")).getByText("Nenhum intervalo ativo")).toBeTruthy();
    const chart = screen.getByRole("img");
    expect(chart.getAttribute("aria-label")).toBe(
      "Estudo nos últimos sete dias: seg, 0 min; ter, 0 min; qua, 0 min; qui, 0 min; sex, 0 min; sáb, 0 min; dom, 0 min",
    );
    expect(
      [...chart.querySelectorAll<HTMLElement>(".week-bar")].map((bar) => bar.style.height),
    ).toEqual(Array(7).fill("0%"));
    expect(screen.getByText("04 de mar. — 10 de mar.")).toBeTruthy();

    fireEvent.click(screen.getByRole("button", { name: "Criar primeira tarefa" }));
    fireEvent.click(screen.getByRole("button", { name: "Criar disciplina" }));
    fireEvent.click(screen.getByRole("button", { name: /Criar uma nota/ }));
    fireEvent.click(screen.getByRole("button", { name: /Abrir cronômetro/ }));
    expect(navigate.mock.calls).toEqual([
      ["tasks", { create: "task" }],
      ["curriculum", { create: "subject" }],
      ["resources", { create: "note" }],
      ["focus"],
    ]);
  });

  it("ticking an agenda row marks the task done and counts it as done today", async () => {
    const start: Workspace = {
      ...createEmptyWorkspace(),
      subjects: [subject("chem", "Química", { color: "amber" })],
      tasks: [
        task("due", { title: "Lista 3", dueDate: "2024-03-09", subjectId: "chem" }),
        task("mark", {
          title: "Prova",
          dueDate: "2024-03-10",
          kind: "milestone",
          priority: "high",
        }),
        task("free", { title: "Revisar" }),
      ],
      sessions: [session("s", { durationMs: 1_500_000, dayBuckets: { "2024-03-10": 1_500_000 } })],
    };
    const { navigate, current } = renderDashboard(start);
    const agenda = block("Agenda");
    const rows = () => within(agenda).getAllByRole("listitem");
    expect(rows().map((row) => row.textContent)).toEqual([
      "Lista 3Química·MédiaAtrasada",
      "◆Marco: ProvaSem disciplina·AltaHoje",
      "RevisarSem disciplina·MédiaSem prazo",
    ]);
    expect(within(agenda).getByText("2 tarefas com prazo até hoje")).toBeTruthy();
    expect(screen.getByTitle("Marco")).toBeTruthy();

    // The mark is read as the word, not as a glyph.
    fireEvent.click(within(agenda).getByRole("button", { name: /^Marco: Prova/ }));
    expect(navigate).toHaveBeenLastCalledWith("tasks", { taskId: "mark" });

    await act(async () => {
      fireEvent.click(screen.getByRole("button", { name: "Concluir tarefa Lista 3" }));
    });
    expect(current().tasks[0].status).toBe("done");
    expect(rows()).toHaveLength(2);
    expect(within(agenda).getByText("1 tarefa com prazo até hoje")).toBeTruthy();
    const summary = region("Resumo do estudo");
    expect(summary.querySelector(".summary-number")?.textContent).toBe("1");
    expect(summary.textContent).toContain("25 min");
  });

  it("keeps only the subjects in view in the page, however many there are", () => {
    // jsdom lays nothing out: give the list's scroll box and rows the heights a browser gives.
    const boxHeight = vi
      .spyOn(Element.prototype, "clientHeight", "get")
      .mockImplementation(function (this: Element) {
        return this.classList.contains("subject-scroll") ? 430 : 0;
      });
    const rowHeight = vi
      .spyOn(HTMLElement.prototype, "offsetHeight", "get")
      .mockImplementation(function (this: HTMLElement) {
        return this.dataset.index !== undefined ? 86 : 0;
      });
    const subjects = Array.from({ length: 300 }, (_, i) => subject(`s${i}`, `Disciplina ${i}`));
    renderDashboard({ ...createEmptyWorkspace(), subjects });
    boxHeight.mockRestore();
    rowHeight.mockRestore();
    const rows = within(block("Currículo")).getAllByRole("listitem");
    expect(rows.length).toBeGreaterThan(3);
    expect(rows.length).toBeLessThan(20);
    expect(rows[0].getAttribute("aria-setsize")).toBe("300");
    expect(within(rows[0]).getByText("0 de 0 conteúdos concluídos")).toBeTruthy();
  });
});

describe("dashboard layout by keyboard", () => {
  /** Waits for the drag machinery to start listening to keys, which it does after a tick. */
  async function press(target: Element | Document, code: string) {
    await act(async () => {
      fireEvent.keyDown(target, { code, key: code === "Space" ? " " : code });
      await new Promise((resolve) => setTimeout(resolve, 0));
    });
  }

  it("moves a block to the other column and stores the arrangement", async () => {
    const { actions, current } = renderDashboard(createEmptyWorkspace());
    const handle = screen.getByRole("button", { name: "Arrastar bloco Agenda" });
    expect(handle.getAttribute("title")).toBe("Arraste para mover ou ordenar");
    handle.focus();
    await press(handle, "Space");
    await press(document, "ArrowRight");
    expect(status().textContent).toBe("Agenda: posição 1 na coluna secundária.");
    expect(columnBlocks("Coluna secundária")[0]).toBe("Agenda");
    await press(document, "Space");
    await act(async () => {
      await new Promise((resolve) => setTimeout(resolve, 20));
    });

    expect(actions).toEqual([
      {
        type: "settings.update",
        settings: {
          dashboardLayout: {
            primary: ["curriculum"],
            secondary: ["agenda", "activity", "resources", "focus"],
          },
        },
      },
    ]);
    expect(current().settings.dashboardLayout?.primary).toEqual(["curriculum"]);
    expect(status().textContent).toBe("Layout atualizado.");
    expect(columnBlocks("Coluna principal")).toEqual(["Currículo"]);
    expect(document.activeElement).toBe(
      screen.getByRole("button", { name: "Arrastar bloco Agenda" }),
    );
  });

  it("Escape cancels, saves nothing and gives the focus back to the handle", async () => {
    const { actions } = renderDashboard(createEmptyWorkspace());
    const handle = screen.getByRole("button", { name: "Arrastar bloco Tempo de estudo" });
    handle.focus();
    await press(handle, "Enter");
    await press(document, "ArrowLeft");
    expect(columnBlocks("Coluna principal")).toEqual(["Agenda", "Currículo", "Tempo de estudo"]);
    await press(document, "Escape");
    await act(async () => {
      await new Promise((resolve) => setTimeout(resolve, 20));
    });

    expect(actions).toEqual([]);
    expect(status().textContent).toBe("Movimentação cancelada.");
    expect(columnBlocks("Coluna principal")).toEqual(["Agenda", "Currículo"]);
    expect(document.activeElement).toBe(
      screen.getByRole("button", { name: "Arrastar bloco Tempo de estudo" }),
    );
  });

  it("falls back to the stored layout when the save is refused", async () => {
    const { actions } = renderDashboard(createEmptyWorkspace(), true);
    const handle = screen.getByRole("button", { name: "Arrastar bloco Currículo" });
    handle.focus();
    await press(handle, "Space");
    await press(document, "ArrowUp");
    await press(document, "Enter");
    await act(async () => {
      await new Promise((resolve) => setTimeout(resolve, 20));
    });

    expect(actions).toHaveLength(1);
    expect(status().textContent).toBe("Não foi possível salvar o layout. Tente novamente.");
    expect(columnBlocks("Coluna principal")).toEqual(["Agenda", "Currículo"]);
  });

  it("restores the default layout, and says so when a save is refused", async () => {
    const moved: Workspace = {
      ...createEmptyWorkspace(),
      settings: {
        ...createEmptyWorkspace().settings,
        dashboardLayout: {
          primary: [],
          secondary: ["focus", "resources", "activity", "curriculum", "agenda"],
        },
      },
    };
    renderDashboard(moved);
    expect(
      within(region("Coluna principal")).getByText("Arraste um bloco para esta coluna."),
    ).toBeTruthy();
    await act(async () => {
      fireEvent.click(screen.getByRole("button", { name: "Restaurar layout" }));
    });
    expect(status().textContent).toBe("Layout padrão restaurado.");
    expect(columnBlocks("Coluna principal")).toEqual(["Agenda", "Currículo"]);
    expect(columnBlocks("Coluna secundária")).toEqual([
      "Atividade",
      "Materiais recentes",
      "Tempo de estudo",
    ]);
    cleanup();

    renderDashboard(createEmptyWorkspace(), true);
    await act(async () => {
      fireEvent.click(screen.getByRole("button", { name: "Restaurar layout" }));
    });
    expect(status().textContent).toBe("Não foi possível restaurar o layout.");
  });
});
