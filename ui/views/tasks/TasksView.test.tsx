// @vitest-environment jsdom
import { act, cleanup, fireEvent, render, screen, within } from "@testing-library/react";
import { useState } from "react";
import { afterEach, beforeAll, describe, expect, it, vi } from "vitest";
import {
  applyAction,
  createEmptyWorkspace,
  type Task,
  type Workspace,
  type WorkspaceAction,
} from "../../../model";
import { subject, task } from "../../../model/testing/workspaceFixture";
import { StudyContext } from "../../../session";
import type { NavigationTarget } from "../../shell/navigation";
import { TasksView } from "./TasksView";
import { studyValue } from "../../testing/studyValue";

beforeAll(() => {
  // jsdom lays nothing out and cannot scroll; the list's windowing only asks it to.
  window.scrollTo = () => {};
  HTMLDialogElement.prototype.showModal = function showModal(this: HTMLDialogElement) {
    this.setAttribute("open", "");
  };
  HTMLDialogElement.prototype.close = function close(this: HTMLDialogElement) {
    this.removeAttribute("open");
  };
});

afterEach(() => {
  cleanup();
  vi.useRealTimers();
});

function workspaceOf(tasks: Task[]): Workspace {
  return {
    ...createEmptyWorkspace(),
    subjects: [subject("mat", "Matemática"), subject("fis", "Física")],
    tasks,
  };
}

interface Rendered {
  dispatched: WorkspaceAction[];
  navigate: ReturnType<typeof vi.fn>;
  setTarget: (target: NavigationTarget | undefined) => void;
  /** A change stored elsewhere (another tab), which the view only sees arrive. */
  storedElsewhere: (action: WorkspaceAction) => void;
}

/** The view over a document that really changes with each dispatched action. */
function renderTasks(
  initial: Workspace,
  options: {
    target?: NavigationTarget;
    store?: (action: WorkspaceAction) => Promise<boolean>;
  } = {},
): Rendered {
  const dispatched: WorkspaceAction[] = [];
  const navigate = vi.fn();
  let setTarget: Rendered["setTarget"] = () => {};
  let storedElsewhere: Rendered["storedElsewhere"] = () => {};
  function Host() {
    const [data, setData] = useState(initial);
    storedElsewhere = (action) =>
      setData((current) => applyAction(current, action, new Date().toISOString(), () => "x"));
    const [target, changeTarget] = useState(options.target);
    setTarget = changeTarget;
    const dispatch = async (action: WorkspaceAction) => {
      dispatched.push(action);
      if (options.store && !(await options.store(action))) return false;
      setData((current) => applyAction(current, action, new Date().toISOString(), () => "new-id"));
      return true;
    };
    const value = studyValue({
      data,
      dispatch,
    });
    return (
      <StudyContext.Provider value={value}>
        <TasksView navigate={navigate} target={target} />
      </StudyContext.Provider>
    );
  }
  render(<Host />);
  return {
    dispatched,
    navigate,
    setTarget: (target) => act(() => setTarget(target)),
    storedElsewhere: (action) => act(() => storedElsewhere(action)),
  };
}

const rowTitles = () =>
  screen
    .queryAllByRole("row")
    .slice(1)
    .map((row) => within(row).getAllByRole("button")[1].textContent);
const results = () => document.querySelector(".task-results p")?.textContent;
const choose = (label: string, value: string) =>
  fireEvent.change(screen.getByLabelText(label), { target: { value } });
const formSubject = () => screen.getByLabelText<HTMLSelectElement>("Disciplina").value;

describe("tasks view", () => {
  it("lists open tasks newest first within equal dates, undated after dated, done last", () => {
    renderTasks(
      workspaceOf([
        task("d", { title: "Feita", status: "done" }),
        task("u", { title: "Sem data" }),
        task("o", {
          title: "Antiga",
          dueDate: "2030-01-02",
          createdAt: "2024-01-01T00:00:00.000Z",
        }),
        task("n", { title: "Nova", dueDate: "2030-01-02", createdAt: "2024-02-01T00:00:00.000Z" }),
      ]),
    );
    expect(rowTitles()).toEqual(["Nova", "Antiga", "Sem data", "Feita"]);
    expect(results()).toBe("4 itens no planejamento");
  });

  it("keeps the summary counts while filtering and reads one item", () => {
    vi.useFakeTimers({ now: new Date("2024-03-10T15:00:00.000Z"), toFake: ["Date"] });
    renderTasks(
      workspaceOf([
        task("a", { title: "Aberta" }),
        task("b", { title: "Hoje", status: "done", completedAt: "2024-03-10T12:00:00.000Z" }),
        task("c", { title: "Ontem", status: "done", completedAt: "2024-03-10T02:00:00.000Z" }),
      ]),
    );
    const counts = () => document.querySelector(".task-counts")?.textContent;
    expect(counts()).toBe("1 em aberto/1 concluídas hoje");
    choose("Filtrar por status", "todo");
    expect(results()).toBe("1 item encontrados");
    expect(counts()).toBe("1 em aberto/1 concluídas hoje");
    fireEvent.click(screen.getByRole("button", { name: "Limpar filtros" }));
    expect(results()).toBe("3 itens no planejamento");
  });

  // Half a second before midnight of 9 March in São Paulo, under computer zones whose own
  // calendar day differs from São Paulo's then.
  describe.each(["UTC", "Asia/Tokyo"])("due filters around midnight under TZ=%s", (zone) => {
    it("follow the new day within a second, with nothing else drawn", () => {
      const previous = process.env.TZ;
      process.env.TZ = zone;
      try {
        vi.useFakeTimers({
          now: new Date("2024-03-10T02:59:59.500Z"),
          toFake: ["Date", "setInterval", "clearInterval"],
        });
        renderTasks(
          workspaceOf([
            task("a", { title: "Antes", dueDate: "2024-03-08" }),
            task("b", { title: "Dia 9", dueDate: "2024-03-09" }),
            task("c", { title: "Dia 10", dueDate: "2024-03-10" }),
          ]),
        );
        choose("Filtrar por prazo", "overdue");
        expect(rowTitles()).toEqual(["Antes"]);
        choose("Filtrar por prazo", "today");
        expect(rowTitles()).toEqual(["Dia 9"]);
        act(() => vi.advanceTimersByTime(1000));
        expect(rowTitles()).toEqual(["Dia 10"]);
        choose("Filtrar por prazo", "overdue");
        expect(rowTitles()).toEqual(["Antes", "Dia 9"]);
      } finally {
        process.env.TZ = previous;
      }
    });
  });

  it("proposes the filtered subject for a new task, and none for 'none' or 'all'", () => {
    renderTasks(workspaceOf([task("a")]));
    const proposed = (filter: string) => {
      choose("Filtrar por disciplina", filter);
      fireEvent.click(screen.getByRole("button", { name: "Nova tarefa" }));
      const value = formSubject();
      fireEvent.click(screen.getByRole("button", { name: "Cancelar" }));
      return value;
    };
    expect([proposed("fis"), proposed("none"), proposed("all")]).toEqual(["fis", "", ""]);
  });

  it("saves a task through the form and refuses a blank title and thirteen tags", async () => {
    const { dispatched } = renderTasks(workspaceOf([]));
    fireEvent.click(screen.getByRole("button", { name: "Criar primeira tarefa" }));
    const save = () => fireEvent.submit(screen.getByRole("button", { name: "Salvar tarefa" }));
    // The field at fault is marked invalid and described by the message.
    const faultOf = (label: string) => {
      const field = screen.getByLabelText(label);
      const described = field.getAttribute("aria-describedby")?.split(" ") ?? [];
      return [field.getAttribute("aria-invalid"), described.includes(screen.getByRole("alert").id)];
    };
    save();
    expect(screen.getByRole("alert").textContent).toBe("Informe o título da tarefa.");
    expect([faultOf("Título"), faultOf("Etiquetas")]).toEqual([
      ["true", true],
      [null, false],
    ]);
    fireEvent.change(screen.getByLabelText("Título"), { target: { value: "  Lista 3 " } });
    const thirteen = Array.from({ length: 13 }, (_, index) => `t${index}`).join(",");
    fireEvent.change(screen.getByLabelText("Etiquetas"), { target: { value: thirteen } });
    save();
    expect(screen.getByRole("alert").textContent).toBe("Use até 12 etiquetas por tarefa.");
    expect([faultOf("Título"), faultOf("Etiquetas")]).toEqual([
      [null, false],
      ["true", true],
    ]);
    expect(dispatched).toEqual([]);
    fireEvent.change(screen.getByLabelText("Etiquetas"), { target: { value: "a, b, , a ,c" } });
    fireEvent.change(screen.getByLabelText("Tipo"), { target: { value: "milestone" } });
    await act(async () => save());
    expect(dispatched).toEqual([
      {
        type: "task.save",
        id: undefined,
        task: expect.objectContaining({
          title: "Lista 3",
          tags: ["a", "b", "c"],
          kind: "milestone",
        }) as unknown,
      },
    ]);
    expect(screen.queryByRole("dialog")).toBeNull();
    expect(screen.getByRole("img", { name: "Marco" })).toBeTruthy();
  });

  it("keeps the form open with the values when the save is not stored or fails", async () => {
    let outcome: () => Promise<boolean> = async () => false;
    renderTasks(workspaceOf([task("a", { title: "Ler" })]), { store: () => outcome() });
    fireEvent.click(screen.getByRole("button", { name: "Editar tarefa Ler" }));
    expect(screen.getByRole("heading", { name: "Editar tarefa" })).toBeTruthy();
    const submit = () =>
      act(async () => fireEvent.submit(screen.getByRole("button", { name: "Salvar tarefa" })));
    await submit();
    expect(screen.getByRole("alert").textContent).toBe(
      "A tarefa não pôde ser salva. Confira os campos; ela ou a disciplina pode ter sido removida em outra aba.",
    );
    outcome = () => Promise.reject(new Error("x"));
    await submit();
    expect(screen.getByRole("alert").textContent).toBe(
      "Não foi possível salvar a tarefa. Tente novamente.",
    );
    expect(screen.getByLabelText<HTMLInputElement>("Título").value).toBe("Ler");
  });

  it("saves what the form shows once its subject is deleted in another tab", async () => {
    const { dispatched, storedElsewhere } = renderTasks(
      workspaceOf([task("a", { title: "Ler", subjectId: "fis" })]),
    );
    fireEvent.click(screen.getByRole("button", { name: "Editar tarefa Ler" }));
    expect(formSubject()).toBe("fis");
    storedElsewhere({ type: "subject.delete", id: "fis" });
    expect(formSubject()).toBe("");
    await act(async () => fireEvent.submit(screen.getByRole("button", { name: "Salvar tarefa" })));
    expect(dispatched.at(-1)).toMatchObject({ type: "task.save", task: { subjectId: null } });
    expect(screen.queryByRole("dialog")).toBeNull();
  });

  it("leaves a form opened after Escape alone when the earlier save ends", async () => {
    let release: (stored: boolean) => void = () => {};
    renderTasks(workspaceOf([]), { store: () => new Promise((resolve) => (release = resolve)) });
    fireEvent.click(screen.getByRole("button", { name: "Nova tarefa" }));
    fireEvent.change(screen.getByLabelText("Título"), { target: { value: "Primeira" } });
    await act(async () => fireEvent.submit(screen.getByRole("button", { name: "Salvar tarefa" })));
    fireEvent.keyDown(screen.getByRole("dialog"), { key: "Escape" });
    fireEvent.click(screen.getByRole("button", { name: "Nova tarefa" }));
    fireEvent.change(screen.getByLabelText("Título"), { target: { value: "Segunda" } });
    await act(async () => release(true));
    expect(screen.getByLabelText<HTMLInputElement>("Título").value).toBe("Segunda");
  });

  it("follows navigation targets: subject filter, a task to edit, a new task", () => {
    const { setTarget, navigate } = renderTasks(
      workspaceOf([task("a", { title: "Ler", subjectId: "mat" })]),
      {
        target: { subjectId: "fis" },
      },
    );
    expect(screen.getByLabelText<HTMLSelectElement>("Filtrar por disciplina").value).toBe("fis");
    setTarget({ taskId: "gone", create: "task" });
    expect(screen.queryByRole("dialog")).toBeNull();
    setTarget({ taskId: "a" });
    expect(screen.getByLabelText<HTMLInputElement>("Título").value).toBe("Ler");
    fireEvent.click(screen.getByRole("button", { name: "Cancelar" }));
    setTarget({ create: "task", subjectId: "mat" });
    expect(screen.getByRole("heading", { name: "Nova tarefa" })).toBeTruthy();
    expect(formSubject()).toBe("mat");
    fireEvent.click(screen.getByRole("button", { name: "Cancelar" }));
    fireEvent.click(screen.getByRole("button", { name: "Importar JSON" }));
    expect(navigate).toHaveBeenCalledWith("import", { importKind: "tasks" });
  });

  it("changes status from the list and deletes only after confirmation", () => {
    const { dispatched } = renderTasks(workspaceOf([task("a", { title: "Ler" })]));
    fireEvent.click(screen.getByRole("button", { name: "Concluir Ler" }));
    expect(screen.getByRole("button", { name: "Reabrir Ler" })).toBeTruthy();
    const confirm = vi
      .spyOn(window, "confirm")
      .mockReturnValueOnce(false)
      .mockReturnValueOnce(true);
    fireEvent.click(screen.getByRole("button", { name: "Excluir tarefa Ler" }));
    fireEvent.click(screen.getByRole("button", { name: "Excluir tarefa Ler" }));
    expect(confirm).toHaveBeenCalledWith("Excluir “Ler”?");
    expect(dispatched.map((action) => action.type)).toEqual(["task.status", "task.delete"]);
    expect(screen.getByRole("heading", { name: "Nenhuma tarefa" })).toBeTruthy();
  });
});
