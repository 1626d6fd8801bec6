import { describe, expect, it } from "vitest";
import { readerText, schemaText as schemaTextOf } from "../testing/readerAgreement";
import { importSchemas } from "./importFileSchema";
import { readTasksImport } from "./tasksImportReader";

const FULL_TASK = {
  title: " Lista 1 ",
  description: "Exercícios ímpares",
  subject: " Física ",
  priority: "high",
  status: "doing",
  dueDate: "2025-03-10",
  tags: [" prova ", "lista"],
  kind: "milestone",
};

// Values that break or keep each rule: texts blank, padded, at and past their limits, forms of
// days, members of each list, and values of the wrong kind. (A member set to undefined, which no
// JSON text gives, is left to the schema.)
const VALUES: unknown[] = [
  "",
  "  ",
  " a ",
  "x".repeat(120),
  "x".repeat(121),
  " " + "x".repeat(180) + " ",
  "x".repeat(181),
  "x".repeat(4000),
  "x".repeat(4001),
  "2024-02-29",
  "2023-02-29",
  "2024-2-29",
  "2024-02-29\n",
  "２０２４-02-29",
  "low",
  "done",
  "task",
  "milestone",
  0,
  null,
  true,
  {},
  [],
  ["a"],
  [" "],
  [1],
  Array.from({ length: 12 }, (_, index) => `t${index}`),
  Array.from({ length: 13 }, (_, index) => `t${index}`),
];

const MEMBERS = [...Object.keys(FULL_TASK), "extra"];

const schemaText = (value: unknown) => schemaTextOf(importSchemas().tasks, value);
const readText = (value: unknown) => readerText(readTasksImport, value);

describe("readTasksImport", () => {
  it("gives what the schema gives, for every member of a task set to every value or removed", () => {
    const differing: string[] = [];
    for (const base of [FULL_TASK, { title: "só o título" }]) {
      for (const member of MEMBERS) {
        const removed: Record<string, unknown> = { ...base };
        delete removed[member];
        for (const task of [removed, ...VALUES.map((value) => ({ ...base, [member]: value }))]) {
          const file = { version: 1, type: "tasks", tasks: [{ title: "primeira" }, task] };
          if (readText(file) !== schemaText(file)) differing.push(JSON.stringify(task));
        }
      }
    }
    expect(differing).toEqual([]);
  });

  it.each([
    ["no tasks", { version: 1, type: "tasks", tasks: [] }],
    ["another version", { version: 2, type: "tasks", tasks: [FULL_TASK] }],
    ["another type", { version: 1, type: "resources", tasks: [FULL_TASK] }],
    ["a member too many", { version: 1, type: "tasks", tasks: [FULL_TASK], notes: "" }],
    ["tasks that are not a list", { version: 1, type: "tasks", tasks: {} }],
  ])("leaves a file with %s to the schema, which refuses it", (_, file) => {
    expect(schemaText(file)).toBeNull();
    expect(readTasksImport(file)).toBeNull();
  });
});
