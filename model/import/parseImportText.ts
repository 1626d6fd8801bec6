import type { ImportFile, ImportType } from "./importFileSchema";
import { StudyImportError } from "./studyImportError";
import { validateImport } from "./validateImport";

/** Reads an import file from its JSON text; see validateImport. */
export function parseImportText(text: string, expectedType?: ImportType): ImportFile {
  let value: unknown;
  try {
    value = JSON.parse(text);
  } catch {
    throw new StudyImportError([
      "JSON: Não foi possível ler o conteúdo. Confira as aspas, vírgulas e chaves.",
    ]);
  }
  return validateImport(value, expectedType);
}
