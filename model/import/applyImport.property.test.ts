import fc from "fast-check";
import { describe, expect, it } from "vitest";
import { parseWorkspace, TASK_STATUSES, type Workspace } from "../document";
import { applyImport } from "./applyImport";
import { StudyImportError } from "./studyImportError";
import { sequentialIds, subjectRecord, taskRecord, workspaceWith } from "./testWorkspace";

// Texts with letters, combining marks and the white space that trimming must agree on; now and
// then blank, so that refusals are exercised too.
const space = fc.constantFrom("", " ", "\t", "\u00a0", "\u2003", "\ufeff", "\u0085");
const letters = fc.constantFrom("a", "Á", "e\u0301", "ç", "a b");
const text = fc.oneof(
  { weight: 30, arbitrary: fc.tuple(space, letters, space).map((parts) => parts.join("")) },
  { weight: 1, arbitrary: space },
);
const subjectName = fc.oneof(
  fc.constantFrom("Física", " física ", "FÍSICA", "Química", "Fi\u0301sica"),
  text,
);
const optional = <T>(value: fc.Arbitrary<T>) => fc.option(value, { nil: undefined });

const workspace: fc.Arbitrary<Workspace> = fc
  .record({
    titles: fc.uniqueArray(subjectName, { maxLength: 3 }),
    tasks: fc.array(
      fc.record({
        status: fc.constantFrom(...TASK_STATUSES),
        boardOrder: optional(fc.nat({ max: 20 })),
      }),
      { maxLength: 6 },
    ),
  })
  .map(({ titles, tasks }) =>
    workspaceWith({
      subjects: titles.map((title, i) => subjectRecord(`s${i}`, title)),
      tasks: tasks.map(({ status, boardOrder }, i) =>
        taskRecord(`t${i}`, boardOrder === undefined ? { status } : { status, boardOrder }),
      ),
    }),
  );

const subtopic = fc.record(
  { title: text, completed: optional(fc.boolean()) },
  { requiredKeys: ["title"] },
);
const topic = fc.record(
  {
    title: text,
    completed: optional(fc.boolean()),
    subtopics: optional(fc.array(subtopic, { maxLength: 3 })),
  },
  { requiredKeys: ["title"] },
);
const curriculumFile = fc.record({
  version: fc.constant(1),
  type: fc.constant("curriculum"),
  subjects: fc.array(
    fc.record(
      {
        title: subjectName,
        description: optional(text),
        color: optional(fc.constantFrom(null, "amber", " Slate", "teal", "")),
        topics: optional(fc.array(topic, { maxLength: 3 })),
      },
      { requiredKeys: ["title"] },
    ),
    { minLength: 1, maxLength: 3 },
  ),
});
const tasksFile = fc.record({
  version: fc.constant(1),
  type: fc.constant("tasks"),
  tasks: fc.array(
    fc.record(
      {
        title: text,
        subject: optional(fc.option(subjectName, { nil: null })),
        status: optional(fc.constantFrom("todo", "doing", "done")),
        dueDate: optional(fc.constantFrom(null, "2024-02-29")),
        tags: optional(fc.array(text, { maxLength: 4 })),
        kind: optional(fc.constantFrom("task", "milestone")),
      },
      { requiredKeys: ["title"] },
    ),
    { minLength: 1, maxLength: 4 },
  ),
});
const resourcesFile = fc.record({
  version: fc.constant(1),
  type: fc.constant("resources"),
  resources: fc.array(
    fc.record(
      {
        type: fc.constantFrom("note", "link"),
        title: text,
        url: optional(
          fc.constantFrom("", " https://example.org/a ", "http://x", "example.org", "ftp://x"),
        ),
        subject: optional(fc.option(subjectName, { nil: null })),
      },
      { requiredKeys: ["type", "title"] },
    ),
    { minLength: 1, maxLength: 4 },
  ),
});

describe("applyImport over generated files and workspaces", () => {
  it("either refuses with StudyImportError or gives a valid document", () => {
    fc.assert(
      fc.property(
        workspace,
        fc.oneof(curriculumFile, tasksFile, resourcesFile),
        (generated, file) => {
          const base = parseWorkspace(generated);
          fc.pre(base !== null);
          let result: Workspace;
          try {
            result = applyImport(base, file, "2025-01-01T00:00:00.000Z", sequentialIds("new"));
          } catch (error) {
            expect(error).toBeInstanceOf(StudyImportError);
            return;
          }
          expect(parseWorkspace(result)).toEqual(result);
          expect(result.revision).toBe(base.revision);
          expect(result.subjects.slice(0, base.subjects.length)).toEqual(base.subjects);
          expect(result.tasks.slice(0, base.tasks.length)).toEqual(base.tasks);
        },
      ),
      { numRuns: 300 },
    );
  });
});
