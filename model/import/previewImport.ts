import type { Workspace } from "../document";
import type { ImportFile } from "./importFileSchema";
import { planSubjects } from "./planSubjects";
import { validateImport } from "./validateImport";

/** What an import would add, shown to the learner before confirming. */
export interface ImportPreview {
  subjectsCreated: number;
  subjectsLinked: number;
  topics: number;
  subtopics: number;
  tasks: number;
  resources: number;
  totalItems: number;
  warnings: string[];
}

function countContents(file: ImportFile): { topics: number; subtopics: number } {
  if (file.type !== "curriculum") return { topics: 0, subtopics: 0 };
  const topics = file.subjects.flatMap((subject) => subject.topics ?? []);
  const subtopics = topics.reduce((sum, topic) => sum + (topic.subtopics?.length ?? 0), 0);
  return { topics: topics.length, subtopics };
}

/** Validates the file, plans its subjects against the workspace and counts what would be added. */
export function previewImport(workspace: Workspace, file: unknown): ImportPreview {
  const validated = validateImport(file);
  const plans = planSubjects(workspace, validated);
  const subjectsCreated = plans.filter((plan) => plan.existing === null).length;
  const { topics, subtopics } = countContents(validated);
  const tasks = validated.type === "tasks" ? validated.tasks.length : 0;
  const resources = validated.type === "resources" ? validated.resources.length : 0;
  return {
    subjectsCreated,
    subjectsLinked: plans.length - subjectsCreated,
    topics,
    subtopics,
    tasks,
    resources,
    totalItems: subjectsCreated + topics + subtopics + tasks + resources,
    warnings: plans.flatMap((plan) => (plan.warning === null ? [] : [plan.warning])),
  };
}
