// @vitest-environment jsdom
import { act, cleanup, fireEvent, render, screen, within } from "@testing-library/react";
import { File as NodeFile } from "node:buffer";
import { useState } from "react";
import { afterEach, describe, expect, it, vi } from "vitest";
import { applyAction, type Workspace, type WorkspaceAction } from "../../../model";
import { sampleWorkspace } from "../../../model/testing/workspaceFixture";
import { StudyContext } from "../../../session";
import { LARGE_TEXT_LIMIT } from "../../shell/JsonTextArea";
import type { NavigationTarget } from "../../shell/navigation";
import { ImportView } from "./ImportView";
import { studyValue } from "../../testing/studyValue";

/** The status line the screen shows (the view also has one for screen readers only). */
const shownStatus = () =>
  screen.getAllByRole("status").find((element) => !element.classList.contains("visually-hidden"))!;

const TASKS_FILE = JSON.stringify({
  version: 1,
  type: "tasks",
  tasks: [
    { title: "Lista 1", subject: "Química" },
    { title: "Lista 2", subject: "Química" },
    { title: "Lista 3", subject: "Matemática" },
    { title: "Prova", kind: "milestone" },
  ],
});

interface Harness {
  navigate: ReturnType<typeof vi.fn>;
  current: () => Workspace;
  refuse: (refused: boolean) => void;
  retarget: (target: NavigationTarget) => void;
}

/** The view over a provider double that applies dispatched actions to a document in memory. */
function renderImport(target?: NavigationTarget, start: Workspace = sampleWorkspace()): Harness {
  const navigate = vi.fn();
  let document = start;
  let refused = false;
  let setTarget: (target: NavigationTarget) => void = () => {};
  function Host() {
    const [data, setData] = useState(start);
    const [shownTarget, setShownTarget] = useState(target);
    setTarget = setShownTarget;
    const value = studyValue({
      data,
      restoreWorkspace: async () => false,
      dispatch: async (action: WorkspaceAction) => {
        if (refused) return false;
        document = applyAction(document, action);
        setData(document);
        return true;
      },
    });
    return (
      <StudyContext.Provider value={value}>
        <ImportView navigate={navigate} target={shownTarget} />
      </StudyContext.Provider>
    );
  }
  render(<Host />);
  return {
    navigate,
    current: () => document,
    refuse: (value) => (refused = value),
    retarget: (next) => act(() => setTarget(next)),
  };
}

const tab = (name: string) => screen.getByRole("tab", { name });
const textArea = () => screen.getByLabelText<HTMLTextAreaElement>("Conteúdo JSON");
const validateButton = () => screen.getByRole("button", { name: "Validar JSON" });
const fileInput = () => screen.getByLabelText<HTMLInputElement>("Arquivo JSON");
const preview = () => screen.queryByRole("region", { name: "Prévia da importação" });
const errorBox = () => document.getElementById("import-source-error");

function type(text: string) {
  fireEvent.change(textArea(), { target: { value: text } });
}

/** A file whose read the test finishes by hand. */
function slowFile(name: string) {
  let finish: (text: string) => void = () => {};
  const file = new File([""], name, { type: "application/json" });
  file.text = () => new Promise((resolve) => (finish = resolve));
  return { file, finish: (text: string) => act(async () => finish(text)) };
}

function choose(file: File) {
  fireEvent.change(fileInput(), { target: { files: [file] } });
}

afterEach(cleanup);

describe("import tabs", () => {
  it("opens on the tab the navigation names and follows a later target to another tab", () => {
    const view = renderImport({ importKind: "tasks" });
    expect(tab("Tarefas e marcos").getAttribute("aria-selected")).toBe("true");
    expect(screen.getByRole("tabpanel").getAttribute("aria-labelledby")).toBe("import-tab-tasks");
    expect(screen.getByRole("heading", { name: "Modelo: Tarefas e marcos" })).toBeTruthy();

    view.retarget({ importKind: "resources" });
    expect(tab("Notas e recursos").getAttribute("aria-selected")).toBe("true");
  });

  it.each([
    ["curriculum", "ArrowRight", "tasks"],
    ["resources", "ArrowRight", "curriculum"],
    ["curriculum", "ArrowLeft", "resources"],
    ["tasks", "Home", "curriculum"],
    ["tasks", "End", "resources"],
  ] as const)("on %s, %s selects and focuses %s", (from, key, to) => {
    renderImport({ importKind: from });
    fireEvent.keyDown(document.getElementById(`import-tab-${from}`)!, { key });
    const selected = document.getElementById(`import-tab-${to}`)!;
    expect(selected.getAttribute("aria-selected")).toBe("true");
    expect(selected.tabIndex).toBe(0);
    expect(document.activeElement).toBe(selected);
    expect(screen.getAllByRole("tab").filter((item) => item.tabIndex === 0)).toHaveLength(1);
  });

  it("keeps each tab's text but drops the validation when switching", () => {
    renderImport({ importKind: "tasks" });
    type(TASKS_FILE);
    fireEvent.click(validateButton());
    expect(preview()).toBeTruthy();

    fireEvent.click(tab("Currículo"));
    expect(textArea().value).toBe("");
    fireEvent.click(tab("Tarefas e marcos"));
    expect(textArea().value).toBe(TASKS_FILE);
    expect(preview()).toBeNull();
  });
});

describe("validation", () => {
  it.each([
    ["an empty text", "", "curriculum", null],
    ["a blank text", "  \n\t ", "curriculum", null],
    [
      "text that is not JSON",
      "{version: 1",
      "curriculum",
      "JSON: Não foi possível ler o conteúdo. Confira as aspas, vírgulas e chaves.",
    ],
    [
      "a tasks file on the curriculum tab",
      TASKS_FILE,
      "curriculum",
      'type: O campo type deve ser "curriculum" nesta aba.',
    ],
    [
      "a file with several problems",
      JSON.stringify({
        version: 2,
        type: "tasks",
        tasks: [
          { title: " ", dueDate: "2024-02-30" },
          { title: "ok", priority: "urgent" },
        ],
      }),
      "tasks",
      [
        "version: Use version: 1.",
        "tasks.0.title: Informe um título.",
        "tasks.0.dueDate: Informe uma data real no formato AAAA-MM-DD.",
        "tasks.1.priority: Use low, medium ou high.",
      ].join("\n"),
    ],
  ] as const)("%s", (_case, text, kind, expected) => {
    renderImport({ importKind: kind });
    type(text);
    if (expected === null) {
      expect(validateButton()).toHaveProperty("disabled", true);
      return;
    }
    fireEvent.click(validateButton());
    expect(errorBox()?.textContent).toBe(expected);
    expect(errorBox()?.getAttribute("role")).toBe("alert");
    expect(textArea().getAttribute("aria-invalid")).toBe("true");
    expect(textArea().getAttribute("aria-describedby")).toBe("import-source-error");
    expect(preview()).toBeNull();
  });

  it("previews the counts and colour warnings of a valid file", () => {
    renderImport();
    type(
      JSON.stringify({
        version: 1,
        type: "curriculum",
        subjects: [
          { title: " matemática ", topics: [{ title: "Limites", subtopics: [{ title: "L1" }] }] },
          { title: "Biologia", color: "teal" },
        ],
      }),
    );
    fireEvent.click(validateButton());
    const region = preview()!;
    const counts = Object.fromEntries(
      within(region)
        .getAllByRole("term")
        .map((term) => [term.textContent, term.nextElementSibling?.textContent]),
    );
    expect(counts).toEqual({
      "Disciplinas novas": "1",
      "Disciplinas vinculadas": "1",
      Tópicos: "1",
      Subtópicos: "1",
      "Tarefas e marcos": "0",
      "Notas e recursos": "0",
    });
    expect(within(region).getByRole("note", { name: "Ajustes de cor" }).textContent).toContain(
      'Disciplina "Biologia": a cor "teal" não pertence à paleta. Será usada forest (verde).',
    );
    expect(region.textContent).toContain("3 itens serão adicionados.");
  });

  it("offers nothing to import when every subject exists and there are no topics", () => {
    renderImport();
    type(JSON.stringify({ version: 1, type: "curriculum", subjects: [{ title: "Física" }] }));
    fireEvent.click(validateButton());
    expect(preview()!.textContent).toContain("Não há novos itens para adicionar.");
    expect(screen.getByRole("button", { name: "Importar dados" })).toHaveProperty("disabled", true);
  });

  it("keeps a text too large to show, validates it as it is and clears it on request", () => {
    renderImport({ importKind: "tasks" });
    const large = JSON.stringify({
      version: 1,
      type: "tasks",
      tasks: [{ title: "Grande", description: "a".repeat(LARGE_TEXT_LIMIT) }],
    });
    type(large);
    expect(textArea().value).toBe("");
    expect(textArea().readOnly).toBe(true);
    expect(screen.getByText(/Conteúdo grande \(1 MB\) carregado/)).toBeTruthy();
    fireEvent.click(validateButton());
    expect(errorBox()?.textContent).toBe("tasks.0.description: Use no máximo 4000 caracteres.");

    fireEvent.click(screen.getByRole("button", { name: "Limpar conteúdo" }));
    expect(textArea().readOnly).toBe(false);
    expect(validateButton()).toHaveProperty("disabled", true);
  });

  it("puts the template in the text with Usar modelo", () => {
    renderImport({ importKind: "resources" });
    fireEvent.click(screen.getByRole("button", { name: "Usar modelo" }));
    expect(JSON.parse(textArea().value)).toMatchObject({ version: 1, type: "resources" });
    expect(screen.getByRole("region", { name: "Modelo JSON" }).textContent).toBe(textArea().value);
  });
});

describe("files", () => {
  it("reads the same file twice, without its byte-order mark", async () => {
    renderImport({ importKind: "tasks" });
    const first = slowFile("tarefas.json");
    choose(first.file);
    await first.finish("\uFEFF" + TASKS_FILE);
    expect(textArea().value).toBe(TASKS_FILE);
    expect(fileInput().value).toBe("");

    type("changed");
    const second = slowFile("tarefas.json");
    choose(second.file);
    await second.finish(TASKS_FILE);
    expect(textArea().value).toBe(TASKS_FILE);
  });

  it("drops a read overtaken by an edit or a tab switch", async () => {
    renderImport({ importKind: "tasks" });
    const read = slowFile("a.json");
    choose(read.file);
    type("typed meanwhile");
    await read.finish(TASKS_FILE);
    expect(textArea().value).toBe("typed meanwhile");

    const other = slowFile("b.json");
    choose(other.file);
    fireEvent.click(tab("Currículo"));
    await other.finish(TASKS_FILE);
    expect(textArea().value).toBe("");
    fireEvent.click(tab("Tarefas e marcos"));
    expect(textArea().value).toBe("typed meanwhile");
  });

  it("drops a preview validated while a file was read once its text lands; the shown tab keeps it", async () => {
    renderImport({ importKind: "tasks" });
    type(TASKS_FILE);
    fireEvent.click(validateButton());
    fireEvent.click(tab("Tarefas e marcos"));
    expect(preview()).toBeTruthy();

    const read = slowFile("outro.json");
    choose(read.file);
    fireEvent.click(validateButton());
    expect(preview()).toBeTruthy();
    await read.finish('{"version":1,"type":"tasks","tasks":[]}');
    expect(textArea().value).toBe('{"version":1,"type":"tasks","tasks":[]}');
    expect(preview()).toBeNull();
  });

  it("refuses a file that is not UTF-8 with the read message", async () => {
    renderImport();
    // jsdom's File cannot be read; Node's reads and decodes as a browser's does.
    const file = new NodeFile(
      [new Uint8Array([0x7b, 0xff, 0xfe, 0x7d])],
      "bad.json",
    ) as unknown as File;
    await act(async () => choose(file));
    await vi.waitFor(() =>
      expect(errorBox()?.textContent).toBe(
        "Arquivo JSON: não foi possível ler este arquivo. Tente selecioná-lo novamente ou cole seu conteúdo abaixo.",
      ),
    );
    expect(textArea().value).toBe("");

    // A replacement character written in the file is text like any other.
    const written = new NodeFile(['{"title":"\uFFFD"}'], "ok.json") as unknown as File;
    await act(async () => choose(written));
    await vi.waitFor(() => expect(textArea().value).toBe('{"title":"\uFFFD"}'));
    expect(errorBox()).toBeNull();
  });
});

describe("import", () => {
  it("adds the items, reports them and leads to the kind's view; again adds copies", async () => {
    const view = renderImport({ importKind: "tasks" });
    const before = view.current().tasks.length;
    for (const round of [1, 2]) {
      type(TASKS_FILE);
      fireEvent.click(validateButton());
      const items = round === 1 ? "5 itens serão adicionados." : "4 itens serão adicionados.";
      expect(preview()!.textContent).toContain(items);
      // The preview appears below, the focus staying on the button: a screen reader is told.
      const spoken = screen.getAllByRole("status").find((element) => element !== shownStatus());
      expect(spoken?.textContent).toBe(`Prévia da importação pronta. ${items}`);
      const importButton = screen.getByRole("button", { name: "Importar dados" });
      importButton.focus();
      await act(async () => fireEvent.click(importButton));
      const status = shownStatus();
      expect(status.textContent).toBe(
        `Importação concluída. ${round === 1 ? 5 : 4} itens adicionados.`,
      );
      // The pressed button is gone; the result takes the focus it had.
      expect(document.activeElement).toBe(status);
      expect(preview()).toBeNull();
    }
    expect(view.current().tasks.length).toBe(before + 8);
    fireEvent.click(screen.getByRole("button", { name: "Abrir tarefas" }));
    expect(view.navigate).toHaveBeenCalledWith("tasks");
  });

  it("asks to validate again when the dispatch is refused", async () => {
    const view = renderImport({ importKind: "tasks" });
    view.refuse(true);
    type(TASKS_FILE);
    fireEvent.click(validateButton());
    await act(async () => fireEvent.click(screen.getByRole("button", { name: "Importar dados" })));
    expect(errorBox()?.textContent).toBe(
      "A importação não foi concluída. Valide novamente; os dados podem ter mudado em outra aba.",
    );
    expect(preview()).toBeNull();
    expect(view.current()).toEqual(sampleWorkspace());
  });
});
