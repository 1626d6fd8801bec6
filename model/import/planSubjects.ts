import { SUBJECT_COLORS, type Subject, type SubjectColor, type Workspace } from "../document";
import type { ImportFile } from "./importFileSchema";
import { StudyImportError } from "./studyImportError";
import { subjectKey } from "./subjectKey";

/** What the import does for one subject name of the file. */
export interface SubjectPlan {
  key: string;
  title: string;
  description: string;
  color: SubjectColor;
  /** The existing subject the name links to, or null when a new subject is created. */
  existing: Subject | null;
  warning: string | null;
}

interface SubjectName {
  name: string;
  path: string;
  description: string;
  color: string | null;
}

function subjectNamesOf(file: ImportFile): SubjectName[] {
  if (file.type === "curriculum") {
    return file.subjects.map((subject, i) => ({
      name: subject.title,
      path: `subjects.${i}.title`,
      description: subject.description ?? "",
      color: subject.color ?? null,
    }));
  }
  const records = file.type === "tasks" ? file.tasks : file.resources;
  const names: SubjectName[] = [];
  records.forEach((record, i) => {
    if (typeof record.subject === "string") {
      names.push({
        name: record.subject,
        path: `${file.type}.${i}.subject`,
        description: "",
        color: null,
      });
    }
  });
  return names;
}

function isPaletteColor(color: string): color is SubjectColor {
  return (SUBJECT_COLORS as readonly string[]).includes(color);
}

function groupByKey(subjects: readonly Subject[]): Map<string, Subject[]> {
  const groups = new Map<string, Subject[]>();
  for (const subject of subjects) {
    const key = subjectKey(subject.title);
    groups.set(key, [...(groups.get(key) ?? []), subject]);
  }
  return groups;
}

function planFor(name: SubjectName, key: string, existing: Subject | null): SubjectPlan {
  const written = (name.color ?? "").trim();
  const lowered = written.toLowerCase();
  const color = isPaletteColor(lowered) ? lowered : "forest";
  const warns = existing === null && written !== "" && !isPaletteColor(lowered);
  return {
    key,
    title: name.name.trim(),
    description: name.description,
    color,
    existing,
    warning: warns
      ? `Disciplina "${name.name.trim()}": a cor "${written}" não pertence à paleta. Será usada forest (verde).`
      : null,
  };
}

/**
 * Decides, for each distinct subject name of the file in file order, whether it links to an
 * existing subject or creates one. Throws StudyImportError with every conflict found.
 */
export function planSubjects(workspace: Workspace, file: ImportFile): SubjectPlan[] {
  const existingByKey = groupByKey(workspace.subjects);
  const plans = new Map<string, SubjectPlan>();
  const seen = new Set<string>();
  const problems: string[] = [];
  for (const name of subjectNamesOf(file)) {
    const key = subjectKey(name.name);
    const repeated = seen.has(key);
    seen.add(key);
    if (file.type === "curriculum" && repeated) {
      problems.push(
        `${name.path}: A disciplina "${name.name}" aparece mais de uma vez neste arquivo.`,
      );
      continue;
    }
    const matches = existingByKey.get(key) ?? [];
    if (matches.length > 1) {
      problems.push(
        `${name.path}: A disciplina "${name.name}" corresponde a mais de uma disciplina existente. Renomeie as disciplinas para distingui-las antes de importar.`,
      );
      continue;
    }
    if (!plans.has(key)) plans.set(key, planFor(name, key, matches[0] ?? null));
  }
  if (problems.length > 0) throw new StudyImportError(problems);
  return [...plans.values()];
}
