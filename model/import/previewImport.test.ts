import { describe, expect, it } from "vitest";
import { planSubjects } from "./planSubjects";
import { previewImport } from "./previewImport";
import { StudyImportError } from "./studyImportError";
import { subjectKey } from "./subjectKey";
import { validateImport } from "./validateImport";
import { subjectRecord, workspaceWith } from "./testWorkspace";

const matematica = subjectRecord("mat", "Matemática", { color: "amber", description: "velha" });

function problemsOf(run: () => unknown): readonly string[] {
  try {
    run();
  } catch (error) {
    if (error instanceof StudyImportError) return error.issues;
    throw error;
  }
  throw new Error("the file was accepted");
}

describe("subjectKey", () => {
  it.each([
    ["  matemática ", "Matemática"],
    ["FÍSICA", "física"],
    ["Matema\u0301tica", "Matemática"],
    ["ÇÃO", "ção"],
  ])("matches %j with %j", (a, b) => {
    expect(subjectKey(a)).toBe(subjectKey(b));
  });

  it("counts inner spaces", () => {
    expect(subjectKey("Língua  Portuguesa")).not.toBe(subjectKey("Língua Portuguesa"));
  });
});

describe("planning subjects", () => {
  it("links a name to the existing subject of the same key and leaves it unchanged", () => {
    const workspace = workspaceWith({ subjects: [matematica] });
    const file = validateImport({
      version: 1,
      type: "curriculum",
      subjects: [{ title: "  matemática  ", color: "teal", topics: [{ title: "Limites" }] }],
    });
    const [plan] = planSubjects(workspace, file);
    expect(plan.existing).toBe(matematica);
    expect(plan.warning).toBeNull();
    expect(previewImport(workspace, file)).toMatchObject({
      subjectsCreated: 0,
      subjectsLinked: 1,
      topics: 1,
      totalItems: 1,
      warnings: [],
    });
  });

  it.each([
    ["Amber", "amber", []],
    [" SLATE ", "slate", []],
    [null, "forest", []],
    ["", "forest", []],
    [
      "teal",
      "forest",
      ['Disciplina "Química": a cor "teal" não pertence à paleta. Será usada forest (verde).'],
    ],
  ])("colour %j for a new subject gives %s", (color, expected, warnings) => {
    const file = {
      version: 1,
      type: "curriculum",
      subjects: [{ title: " Química ", description: "Orgânica", color }],
    };
    const [plan] = planSubjects(workspaceWith({}), validateImport(file));
    expect(plan).toMatchObject({ title: "Química", description: "Orgânica", color: expected });
    expect(previewImport(workspaceWith({}), file).warnings).toEqual(warnings);
  });

  it("refuses a name that matches two existing subjects, at every use", () => {
    const workspace = workspaceWith({
      subjects: [subjectRecord("f1", "Física"), subjectRecord("f2", "física")],
    });
    const file = {
      version: 1,
      type: "tasks",
      tasks: [
        { title: "a", subject: "Química" },
        { title: "b", subject: "FÍSICA" },
      ],
    };
    expect(problemsOf(() => previewImport(workspace, file))).toEqual([
      'tasks.1.subject: A disciplina "FÍSICA" corresponde a mais de uma disciplina existente. Renomeie as disciplinas para distingui-las antes de importar.',
    ]);
  });

  it("refuses a curriculum naming one subject twice, with every conflict at once", () => {
    const workspace = workspaceWith({
      subjects: [subjectRecord("f1", "Física"), subjectRecord("f2", "FÍSICA")],
    });
    const file = {
      version: 1,
      type: "curriculum",
      subjects: [{ title: "Química" }, { title: "física" }, { title: " QUÍMICA " }],
    };
    expect(problemsOf(() => previewImport(workspace, file))).toEqual([
      'subjects.1.title: A disciplina "física" corresponde a mais de uma disciplina existente. Renomeie as disciplinas para distingui-las antes de importar.',
      'subjects.2.title: A disciplina "QUÍMICA" aparece mais de uma vez neste arquivo.',
    ]);
  });

  it("lets tasks and materials repeat a name: the first use makes the plan", () => {
    const file = validateImport({
      version: 1,
      type: "resources",
      resources: [
        { type: "note", title: "a", subject: "Química" },
        { type: "note", title: "b", subject: "QUÍMICA" },
        { type: "note", title: "c", subject: null },
      ],
    });
    const plans = planSubjects(workspaceWith({}), file);
    expect(plans.map((plan) => [plan.title, plan.color, plan.existing])).toEqual([
      ["Química", "forest", null],
    ]);
  });
});

describe("previewImport", () => {
  it("counts one new subject used by three tasks", () => {
    const file = {
      version: 1,
      type: "tasks",
      tasks: [
        { title: "a", subject: "Química" },
        { title: "b", subject: "química" },
        { title: "c", subject: "Matemática" },
      ],
    };
    const preview = previewImport(workspaceWith({ subjects: [matematica] }), file);
    expect(preview).toEqual({
      subjectsCreated: 1,
      subjectsLinked: 1,
      topics: 0,
      subtopics: 0,
      tasks: 3,
      resources: 0,
      totalItems: 4,
      warnings: [],
    });
  });

  it("counts the topics and subtopics of every subject of a curriculum", () => {
    const file = {
      version: 1,
      type: "curriculum",
      subjects: [
        { title: "A", topics: [{ title: "t1", subtopics: [{ title: "s1" }, { title: "s2" }] }] },
        { title: "B", topics: [{ title: "t2" }, { title: "t3", subtopics: [{ title: "s3" }] }] },
      ],
    };
    expect(previewImport(workspaceWith({}), file)).toMatchObject({
      subjectsCreated: 2,
      topics: 3,
      subtopics: 3,
      totalItems: 8,
    });
  });

  it("validates the file first", () => {
    expect(problemsOf(() => previewImport(workspaceWith({}), { version: 1 }))).toEqual([
      "type: Use type: curriculum, tasks ou resources.",
    ]);
  });
});
