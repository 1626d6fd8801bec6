export { StudyImportError } from "./studyImportError";
export {
  IMPORT_TYPES,
  type ImportType,
  type ImportFile,
  type CurriculumImport,
  type TasksImport,
  type ResourcesImport,
  type ImportSubject,
  type ImportTopic,
  type ImportTask,
  type ImportResource,
} from "./importFileSchema";
export { validateImport } from "./validateImport";
export { parseImportText } from "./parseImportText";
export { subjectKey } from "./subjectKey";
export { planSubjects, type SubjectPlan } from "./planSubjects";
export { previewImport, type ImportPreview } from "./previewImport";
export { applyImport } from "./applyImport";
export { IMPORT_TEMPLATES, importTemplateText } from "./importTemplates";
export { IMPORT_FIELD_NOTES, type ImportFieldNote } from "./importFieldNotes";
