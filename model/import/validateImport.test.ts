import { describe, expect, it } from "vitest";
import { parseImportText } from "./parseImportText";
import { StudyImportError } from "./studyImportError";
import { validateImport } from "./validateImport";

function problemsOf(run: () => unknown): string[] {
  try {
    run();
  } catch (error) {
    expect(error).toBeInstanceOf(StudyImportError);
    return [...(error as StudyImportError).issues];
  }
  throw new Error("the file was accepted");
}

const tasksFile = (...tasks: unknown[]) => ({ version: 1, type: "tasks", tasks });
const resourcesFile = (...resources: unknown[]) => ({ version: 1, type: "resources", resources });
const curriculumFile = (...subjects: unknown[]) => ({ version: 1, type: "curriculum", subjects });
const long = (n: number) => "x".repeat(n);

describe("import problem lines", () => {
  it.each<[string, unknown, string[]]>([
    ["a root array", [], ["JSON: Valor ausente ou tipo incorreto."]],
    ["a root null", null, ["JSON: Valor ausente ou tipo incorreto."]],
    [
      "an extra root member",
      { ...tasksFile({ title: "a" }), notes: 1, more: 2 },
      ["JSON: Campos não reconhecidos: notes, more."],
    ],
    [
      "a missing type",
      { version: 1, tasks: [] },
      ["type: Use type: curriculum, tasks ou resources."],
    ],
    [
      "an unknown type and version",
      { version: "1", type: "notes" },
      ["version: Use version: 1.", "type: Use type: curriculum, tasks ou resources."],
    ],
    ["version 2", { ...tasksFile({ title: "a" }), version: 2 }, ["version: Use version: 1."]],
    ["no subjects", curriculumFile(), ["subjects: Adicione pelo menos uma disciplina."]],
    ["no tasks", tasksFile(), ["tasks: Adicione pelo menos uma tarefa ou marco."]],
    ["no resources", resourcesFile(), ["resources: Adicione pelo menos uma nota ou referência."]],
    [
      "a list that is not an array",
      { version: 1, type: "tasks", tasks: {} },
      ["tasks: Valor ausente ou tipo incorreto."],
    ],
    [
      "subject title, description and content limits",
      curriculumFile(
        { title: "   " },
        { title: long(121), description: long(1001) },
        { title: long(120), description: long(1000), topics: [{ title: long(181) }] },
        { title: "d", topics: [{ title: "t", completed: "sim", subtopics: [{ title: " " }] }] },
      ),
      [
        "subjects.0.title: Informe um título.",
        "subjects.1.title: Use no máximo 120 caracteres.",
        "subjects.1.description: Use no máximo 1000 caracteres.",
        "subjects.2.topics.0.title: Use no máximo 180 caracteres.",
        "subjects.3.topics.0.completed: Valor ausente ou tipo incorreto.",
        "subjects.3.topics.0.subtopics.0.title: Informe um título.",
      ],
    ],
    [
      "task members",
      tasksFile(
        { description: long(4001), subject: "", priority: "urgent", status: null, kind: "goal" },
        { title: "b", subject: long(121), tags: ["a", "  ", 3] },
        { title: long(181), subject: 7, dueDate: 20240101 },
      ),
      [
        "tasks.0.title: Valor ausente ou tipo incorreto.",
        "tasks.0.description: Use no máximo 4000 caracteres.",
        "tasks.0.subject: Informe um título.",
        "tasks.0.priority: Use low, medium ou high.",
        "tasks.0.status: Use todo, doing ou done.",
        "tasks.0.kind: Use task ou milestone.",
        "tasks.1.subject: Use no máximo 120 caracteres.",
        "tasks.1.tags.1: A etiqueta não pode ficar vazia.",
        "tasks.1.tags.2: Valor ausente ou tipo incorreto.",
        "tasks.2.title: Use no máximo 180 caracteres.",
        "tasks.2.subject: Valor ausente ou tipo incorreto.",
        "tasks.2.dueDate: Valor ausente ou tipo incorreto.",
      ],
    ],
    [
      "due dates: impossible day, wrong shape",
      tasksFile({ title: "a", dueDate: "2024-02-30" }, { title: "b", dueDate: "30/02/2024" }),
      [
        "tasks.0.dueDate: Informe uma data real no formato AAAA-MM-DD.",
        "tasks.1.dueDate: Use uma data no formato AAAA-MM-DD.",
        "tasks.1.dueDate: Informe uma data real no formato AAAA-MM-DD.",
      ],
    ],
    [
      "thirteen tags, even with repeats",
      tasksFile({ title: "a", tags: [...Array(12).fill("x"), "y"] }),
      ["tasks.0.tags: Use até 12 etiquetas."],
    ],
    [
      "thirteen tags still report each bad tag",
      tasksFile({ title: "a", tags: [" ", ...Array(11).fill("x"), 3] }),
      [
        "tasks.0.tags: Use até 12 etiquetas.",
        "tasks.0.tags.0: A etiqueta não pode ficar vazia.",
        "tasks.0.tags.12: Valor ausente ou tipo incorreto.",
      ],
    ],
    [
      "resource members",
      resourcesFile(
        { title: "a" },
        { type: "link", title: long(201) },
        { type: "note", title: "c", url: "www.example.org" },
        { type: "link", title: "d", url: "ftp://example.org/file" },
        { type: "video", title: "e", url: "mailto:a@b.c" },
      ),
      [
        "resources.0.type: Use note ou link.",
        "resources.1.title: Use no máximo 200 caracteres.",
        "resources.1.url: Informe um endereço completo HTTP ou HTTPS.",
        "resources.2.url: Informe um endereço completo HTTP ou HTTPS.",
        "resources.3.url: Informe um endereço completo HTTP ou HTTPS.",
        "resources.4.type: Use note ou link.",
        "resources.4.url: Informe um endereço completo HTTP ou HTTPS.",
      ],
    ],
    [
      "several problems of one record, in the order of its members",
      resourcesFile({ subject: " ", url: "nope", title: "", type: "link", extra: true }),
      [
        "resources.0: Campos não reconhecidos: extra.",
        "resources.0.title: Informe um título.",
        "resources.0.url: Informe um endereço completo HTTP ou HTTPS.",
        "resources.0.subject: Informe um título.",
      ],
    ],
  ])("%s", (_name, file, lines) => {
    expect(problemsOf(() => validateImport(file))).toEqual(lines);
  });

  it("reports text that is not JSON as one line about the file", () => {
    expect(problemsOf(() => parseImportText('{"version": 1,'))).toEqual([
      "JSON: Não foi possível ler o conteúdo. Confira as aspas, vírgulas e chaves.",
    ]);
  });

  it("carries the lines in the error's message, joined by line feeds", () => {
    const error = (() => {
      try {
        validateImport(tasksFile({ title: "" }, { title: "b", kind: "x" }));
      } catch (caught) {
        return caught as StudyImportError;
      }
    })();
    expect(error?.name).toBe("StudyImportError");
    expect(error?.message).toBe(
      "tasks.0.title: Informe um título.\ntasks.1.kind: Use task ou milestone.",
    );
  });
});

describe("expected type", () => {
  it("refuses a valid file of another type with one line", () => {
    const text = JSON.stringify(tasksFile({ title: "a" }));
    expect(problemsOf(() => parseImportText(text, "curriculum"))).toEqual([
      'type: O campo type deve ser "curriculum" nesta aba.',
    ]);
    expect(parseImportText(text, "tasks").type).toBe("tasks");
  });

  it("reports an invalid file's own problems rather than the mismatch", () => {
    expect(problemsOf(() => validateImport(tasksFile({ title: "" }), "resources"))).toEqual([
      "tasks.0.title: Informe um título.",
    ]);
  });
});

describe("accepted files", () => {
  it("returns trimmed texts and keeps descriptions, contents and empty note URLs", () => {
    const file = validateImport({
      version: 1,
      type: "resources",
      resources: [
        { type: "note", title: "  Nota  ", content: "  corpo ", url: "  ", subject: " Física " },
        { type: "link", title: "Site", url: " https://example.org/a ", subject: null },
      ],
    });
    expect(file).toEqual({
      version: 1,
      type: "resources",
      resources: [
        { type: "note", title: "Nota", content: "  corpo ", url: "", subject: "Física" },
        { type: "link", title: "Site", url: "https://example.org/a", subject: null },
      ],
    });
  });

  it("trims tags and colours and accepts the limits themselves", () => {
    const tasks = validateImport(
      tasksFile({ title: long(180), tags: [" a ", ...Array(11).fill("b")], dueDate: "2024-02-29" }),
    );
    expect(tasks.type === "tasks" && tasks.tasks[0].tags?.[0]).toBe("a");
    const curriculum = validateImport(curriculumFile({ title: "M", color: " Amber " }));
    expect(curriculum.type === "curriculum" && curriculum.subjects[0].color).toBe("Amber");
  });
});
