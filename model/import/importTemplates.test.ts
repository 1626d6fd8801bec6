import { describe, expect, it } from "vitest";
import { createEmptyWorkspace, parseWorkspace } from "../document";
import { applyImport } from "./applyImport";
import { IMPORT_TYPES } from "./importFileSchema";
import { IMPORT_TEMPLATES, importTemplateText } from "./importTemplates";
import { parseImportText } from "./parseImportText";
import { sequentialIds } from "./testWorkspace";

describe("import templates", () => {
  it.each(IMPORT_TYPES)("the %s template is a valid file of its own type, as written", (type) => {
    const text = importTemplateText(type);
    expect(text).toBe(JSON.stringify(IMPORT_TEMPLATES[type], null, 2));
    expect(parseImportText(text, type)).toEqual(IMPORT_TEMPLATES[type]);
  });

  it("fill an empty workspace with a valid document", () => {
    const newId = sequentialIds();
    const now = "2025-01-02T03:04:05.678Z";
    const filled = IMPORT_TYPES.reduce(
      (workspace, type) => applyImport(workspace, IMPORT_TEMPLATES[type], now, newId),
      createEmptyWorkspace(),
    );
    expect(parseWorkspace(filled)).toEqual(filled);
    expect(filled.subjects.map((subject) => subject.title)).toEqual(["Matemática", "Programação"]);
    expect(filled.nodes.map((node) => node.completed)).toEqual([false, true, false]);
    expect(filled.tasks.map((task) => [task.kind, task.subjectId])).toEqual([
      ["task", "id-1"],
      ["milestone", "id-1"],
    ]);
    expect(filled.resources.map((resource) => resource.type)).toEqual(["note", "link"]);
  });
});
