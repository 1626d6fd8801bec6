import { describe, expect, it } from "vitest";
import { parseWorkspace } from "../document";
import { sortBoardColumn } from "../actions/board";
import { applyImport } from "./applyImport";
import { StudyImportError } from "./studyImportError";
import { sequentialIds, subjectRecord, taskRecord, workspaceWith } from "./testWorkspace";

const NOW = "2025-03-14T13:05:09.123Z";
const matematica = subjectRecord("mat", "Matemática", { color: "amber", description: "velha" });

function importInto(workspace = workspaceWith({}), file: unknown) {
  return applyImport(workspace, file, NOW, sequentialIds());
}

function curriculum(...topics: unknown[]) {
  return { version: 1, type: "curriculum", subjects: [{ title: "Química", topics }] };
}

describe("importing a curriculum", () => {
  it("appends a new subject, then each topic followed by its subtopics", () => {
    const result = importInto(
      workspaceWith({}),
      curriculum(
        { title: " Orgânica ", subtopics: [{ title: "Funções" }, { title: "Isomeria" }] },
        { title: "Inorgânica" },
      ),
    );
    expect(result.subjects).toEqual([
      { id: "id-1", title: "Química", description: "", color: "forest", createdAt: NOW },
    ]);
    expect(result.nodes.map((node) => [node.id, node.parentId, node.title])).toEqual([
      ["id-2", null, "Orgânica"],
      ["id-3", "id-2", "Funções"],
      ["id-4", "id-2", "Isomeria"],
      ["id-5", null, "Inorgânica"],
    ]);
    expect(new Set(result.nodes.map((node) => node.subjectId))).toEqual(new Set(["id-1"]));
  });

  it.each<[string, unknown, boolean[]]>([
    [
      "a completed topic passes its flag to subtopics without one",
      { title: "t", completed: true, subtopics: [{ title: "a" }, { title: "b" }] },
      [true, true, true],
    ],
    [
      "one subtopic marked false leaves the topic not completed",
      {
        title: "t",
        completed: true,
        subtopics: [{ title: "a" }, { title: "b", completed: false }],
      },
      [false, true, false],
    ],
    [
      "subtopics all done complete a topic that said false",
      { title: "t", completed: false, subtopics: [{ title: "a", completed: true }] },
      [true, true],
    ],
    ["a topic without subtopics keeps its own flag", { title: "t", completed: true }, [true]],
    [
      "nothing said means not completed",
      { title: "t", subtopics: [{ title: "a" }] },
      [false, false],
    ],
  ])("%s", (_name, topic, flags) => {
    expect(importInto(workspaceWith({}), curriculum(topic)).nodes.map((n) => n.completed)).toEqual(
      flags,
    );
  });

  it("links an existing subject unchanged and adds the contents again on a second import", () => {
    const workspace = workspaceWith({ subjects: [matematica] });
    const file = {
      version: 1,
      type: "curriculum",
      subjects: [
        {
          title: " matemática ",
          color: "slate",
          description: "nova",
          topics: [{ title: "Limites" }],
        },
      ],
    };
    const once = applyImport(workspace, file, NOW, sequentialIds("a"));
    const twice = applyImport(once, file, NOW, sequentialIds("b"));
    expect(twice.subjects).toEqual([matematica]);
    expect(twice.nodes.map((node) => [node.id, node.subjectId, node.title])).toEqual([
      ["a-1", "mat", "Limites"],
      ["b-1", "mat", "Limites"],
    ]);
  });
});

describe("importing tasks", () => {
  it("places new cards after the largest board key of each column", () => {
    const workspace = workspaceWith({
      tasks: [
        taskRecord("t0", { boardOrder: 0 }),
        taskRecord("t5", { boardOrder: 5 }),
        taskRecord("t1", { boardOrder: 1 }),
        // Without boardOrder a card's key is its position in its column: 0, 1, 2.
        taskRecord("d0", { status: "doing" }),
        taskRecord("d1", { status: "doing" }),
        taskRecord("d2", { status: "doing" }),
      ],
    });
    const result = importInto(workspace, {
      version: 1,
      type: "tasks",
      tasks: [
        { title: "a" },
        { title: "b", status: "doing" },
        { title: "c", status: "done" },
        { title: "d", status: "todo" },
        { title: "e", status: "done" },
      ],
    });
    expect(result.tasks.slice(6).map((task) => [task.title, task.status, task.boardOrder])).toEqual(
      [
        ["a", "todo", 6],
        ["b", "doing", 3],
        ["c", "done", 0],
        ["d", "todo", 7],
        ["e", "done", 1],
      ],
    );
  });

  it("keeps board keys safe integers when a column already holds the largest one", () => {
    const last = taskRecord("last", { boardOrder: Number.MAX_SAFE_INTEGER });
    const workspace = workspaceWith({ tasks: [last, taskRecord("first", { boardOrder: 0 })] });
    const result = importInto(workspace, {
      version: 1,
      type: "tasks",
      tasks: [{ title: "a" }, { title: "b" }],
    });
    expect(parseWorkspace(result)).not.toBeNull();
    expect(sortBoardColumn(result.tasks, "todo").map((task) => task.id)).toEqual([
      "first",
      "last",
      ...result.tasks.slice(2).map((task) => task.id),
    ]);
  });

  it("fills defaults, completes done tasks now and drops repeated tags", () => {
    const result = importInto(workspaceWith({ subjects: [matematica] }), {
      version: 1,
      type: "tasks",
      tasks: [
        { title: " Lista ", subject: "MATEMÁTICA", tags: ["a", " b", "a", "b ", "c"] },
        {
          title: "Prova",
          description: "Capítulos 1 a 3",
          subject: null,
          priority: "high",
          status: "done",
          dueDate: "2024-02-29",
          kind: "milestone",
        },
      ],
    });
    expect(result.tasks).toEqual([
      {
        id: "id-1",
        title: "Lista",
        description: "",
        subjectId: "mat",
        priority: "medium",
        status: "todo",
        dueDate: null,
        tags: ["a", "b", "c"],
        kind: "task",
        completedAt: null,
        createdAt: NOW,
        boardOrder: 0,
      },
      {
        id: "id-2",
        title: "Prova",
        description: "Capítulos 1 a 3",
        subjectId: null,
        priority: "high",
        status: "done",
        dueDate: "2024-02-29",
        tags: [],
        kind: "milestone",
        completedAt: NOW,
        createdAt: NOW,
        boardOrder: 0,
      },
    ]);
  });
});

describe("importing materials", () => {
  it("creates missing subjects once and fills empty content and address", () => {
    const result = importInto(workspaceWith({}), {
      version: 1,
      type: "resources",
      resources: [
        { type: "note", title: "Resumo", subject: "Química" },
        {
          type: "link",
          title: "Site",
          url: " https://example.org ",
          content: "ver",
          subject: "química",
        },
      ],
    });
    expect(result.subjects.map((subject) => [subject.id, subject.title])).toEqual([
      ["id-1", "Química"],
    ]);
    expect(result.resources).toEqual([
      {
        id: "id-2",
        type: "note",
        title: "Resumo",
        content: "",
        url: "",
        subjectId: "id-1",
        createdAt: NOW,
        updatedAt: NOW,
      },
      {
        id: "id-3",
        type: "link",
        title: "Site",
        content: "ver",
        url: "https://example.org",
        subjectId: "id-1",
        createdAt: NOW,
        updatedAt: NOW,
      },
    ]);
  });
});

describe("what an import leaves alone", () => {
  const file = { version: 1, type: "tasks", tasks: [{ title: "a", subject: "Nova" }] };

  it("keeps the revision, the input and every untouched member", () => {
    const workspace = workspaceWith({ subjects: [matematica], tasks: [taskRecord("t1")] });
    const before = structuredClone(workspace);
    const result = importInto(workspace, file);
    expect(workspace).toEqual(before);
    expect(result.revision).toBe(workspace.revision);
    expect(result.subjects[0]).toBe(matematica);
    expect(result.tasks[0]).toBe(workspace.tasks[0]);
    expect(result.nodes).toBe(workspace.nodes);
    expect(result.settings).toBe(workspace.settings);
    expect(result.timer).toBe(workspace.timer);
  });

  it.each([
    ["an identifier already in use", ["t1"]],
    ["an empty identifier", [""]],
    ["the same identifier twice", ["x", "x"]],
  ])("stops on %s", (_name, ids) => {
    const workspace = workspaceWith({ tasks: [taskRecord("t1")] });
    const queue = [...ids];
    expect(() => applyImport(workspace, file, NOW, () => queue.shift() ?? "late")).toThrow(
      new StudyImportError([
        "JSON: Não foi possível gerar identificadores únicos. Tente importar novamente.",
      ]),
    );
  });

  it("refuses an invalid file with its problem lines", () => {
    expect(() => importInto(workspaceWith({}), { version: 1, type: "tasks", tasks: [] })).toThrow(
      "tasks: Adicione pelo menos uma tarefa ou marco.",
    );
  });

  it("gives documents that pass validation", () => {
    const workspace = workspaceWith({ subjects: [matematica], tasks: [taskRecord("t1")] });
    expect(parseWorkspace(importInto(workspace, file))).not.toBeNull();
  });
});
