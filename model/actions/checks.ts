import { isWebLink } from "../document/recordRules";
import type { Workspace } from "../document/types";
import { refuse } from "./refusal";

export const MISSING_SUBJECT_MESSAGE = "A disciplina selecionada não existe mais.";

/** A non-null subject id must name a subject of the document. */
export function checkSubject(workspace: Workspace, subjectId: string | null): void {
  if (subjectId !== null && !workspace.subjects.some((subject) => subject.id === subjectId)) {
    refuse(MISSING_SUBJECT_MESSAGE);
  }
}

/** The trimmed title, which must not be empty. */
export function checkTitle(title: string): string {
  const trimmed = title.trim();
  if (trimmed === "") refuse("Informe um título.");
  return trimmed;
}

export function checkWebLink(url: string): void {
  if (!isWebLink(url)) refuse("Informe um link HTTP ou HTTPS válido.");
}

/** An id that is absent or empty asks for a new record. */
export function isCreation(id: string | undefined): id is undefined | "" {
  return id === undefined || id === "";
}
