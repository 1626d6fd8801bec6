import { parseWorkspace, type Workspace } from "../model";
import type { ParsedTextCache } from "./parsedTextCache";

export const WORKSPACE_KEY = "orbel.workspace.v1";

export const STORAGE_UNAVAILABLE_TEXT =
  "O armazenamento está indisponível. As alterações ficarão apenas nesta aba.";
export const COPY_CORRUPTED_TEXT =
  "Os dados salvos estão corrompidos. O original foi preservado; esta aba está operando em memória.";
export const COPY_INVALID_TEXT =
  "Os dados salvos não puderam ser validados. O original foi preservado; esta aba está operando em memória.";
export const COPY_WRITE_FAILED_TEXT =
  "Não foi possível salvar no navegador. As alterações continuam disponíveis apenas nesta aba.";

export type StoredWorkspace =
  | { kind: "unavailable"; error: string }
  | { kind: "missing" }
  | { kind: "invalid"; error: string }
  | { kind: "valid"; workspace: Workspace };

/** Parses and validates a workspace text, or gives the text that says why it cannot be used. */
export function parseWorkspaceText(
  text: string,
  cache?: ParsedTextCache,
): { workspace: Workspace } | { error: string } {
  const known = cache?.lookup(text);
  if (known) {
    return { workspace: known };
  }
  let value: unknown;
  try {
    value = JSON.parse(text);
  } catch {
    return { error: COPY_CORRUPTED_TEXT };
  }
  const workspace = parseWorkspace(value);
  if (!workspace) {
    return { error: COPY_INVALID_TEXT };
  }
  cache?.remember(text, workspace);
  return { workspace };
}

export function readStoredWorkspace(
  storage: Storage | null,
  cache?: ParsedTextCache,
): StoredWorkspace {
  if (!storage) {
    return { kind: "unavailable", error: STORAGE_UNAVAILABLE_TEXT };
  }
  let text: string | null;
  try {
    text = storage.getItem(WORKSPACE_KEY);
  } catch {
    return { kind: "unavailable", error: STORAGE_UNAVAILABLE_TEXT };
  }
  if (text === null) {
    return { kind: "missing" };
  }
  const parsed = parseWorkspaceText(text, cache);
  return "error" in parsed
    ? { kind: "invalid", error: parsed.error }
    : { kind: "valid", workspace: parsed.workspace };
}

/** Stores the workspace as compact JSON; gives the failure text, or null when stored. */
export function writeStoredWorkspace(
  storage: Storage,
  workspace: Workspace,
  cache?: ParsedTextCache,
): string | null {
  const text = JSON.stringify(workspace);
  try {
    storage.setItem(WORKSPACE_KEY, text);
  } catch {
    return COPY_WRITE_FAILED_TEXT;
  }
  cache?.remember(text, workspace);
  return null;
}
