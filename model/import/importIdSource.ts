import type { Workspace } from "../document";
import { StudyImportError } from "./studyImportError";

/** Hands out identifiers from newId, refusing any that is empty or already used in the workspace. */
export function createImportIdSource(workspace: Workspace, newId: () => string): () => string {
  const used = new Set<string>();
  for (const list of [
    workspace.subjects,
    workspace.nodes,
    workspace.tasks,
    workspace.resources,
    workspace.sessions,
  ]) {
    for (const record of list) used.add(record.id);
  }
  return () => {
    const id = newId();
    if (typeof id !== "string" || id === "" || used.has(id)) {
      throw new StudyImportError([
        "JSON: Não foi possível gerar identificadores únicos. Tente importar novamente.",
      ]);
    }
    used.add(id);
    return id;
  };
}
