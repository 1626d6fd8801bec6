import { IMPORT_TYPES, importSchemas, type ImportFile, type ImportType } from "./importFileSchema";
import { inFileOrder } from "./issueOrder";
import { isPlainObject } from "./plainObject";
import { importIssueLine, StudyImportError } from "./studyImportError";
import { readTasksImport } from "./tasksImportReader";

function isImportType(value: unknown): value is ImportType {
  return (IMPORT_TYPES as readonly unknown[]).includes(value);
}

function schemaFor(type: unknown) {
  const schemas = importSchemas();
  return isImportType(type) ? schemas[type] : schemas.unknown;
}

function checkedBySchema(value: Record<string, unknown>): ImportFile {
  const result = schemaFor(value.type).safeParse(value);
  if (!result.success) {
    const issues = inFileOrder(result.error.issues);
    throw new StudyImportError(issues.map((issue) => importIssueLine(issue.path, issue.message)));
  }
  return result.data as ImportFile;
}

/**
 * Checks a parsed import file and returns it with its texts trimmed, or throws StudyImportError
 * listing every problem. With an expected type, a valid file of another type is refused.
 */
export function validateImport(value: unknown, expectedType?: ImportType): ImportFile {
  if (!isPlainObject(value)) {
    throw new StudyImportError([importIssueLine([], "Valor ausente ou tipo incorreto.")]);
  }
  const file = readTasksImport(value) ?? checkedBySchema(value);
  if (expectedType !== undefined && file.type !== expectedType) {
    throw new StudyImportError([`type: O campo type deve ser "${expectedType}" nesta aba.`]);
  }
  return file;
}
