import type { CurriculumNode, Instant, Resource, Subject, Task, Workspace } from "../document";
import { createBoardPositionSource } from "./importBoardPositions";
import type { CurriculumImport, ResourcesImport, TasksImport } from "./importFileSchema";
import { createImportIdSource } from "./importIdSource";
import { planSubjects, type SubjectPlan } from "./planSubjects";
import { StudyImportError } from "./studyImportError";
import { subjectKey } from "./subjectKey";
import { validateImport } from "./validateImport";

type NextId = () => string;
type SubjectIdOf = (name: string) => string;

function addPlannedSubjects(plans: readonly SubjectPlan[], nextId: NextId, now: Instant) {
  const idByKey = new Map<string, string>();
  const created: Subject[] = [];
  for (const plan of plans) {
    if (plan.existing !== null) {
      idByKey.set(plan.key, plan.existing.id);
      continue;
    }
    const id = nextId();
    idByKey.set(plan.key, id);
    created.push({
      id,
      title: plan.title,
      description: plan.description,
      color: plan.color,
      createdAt: now,
    });
  }
  const subjectIdOf: SubjectIdOf = (name) => {
    const id = idByKey.get(subjectKey(name));
    if (id === undefined) {
      throw new StudyImportError(["subjects: Não foi possível vincular a disciplina."]);
    }
    return id;
  };
  return { created, subjectIdOf };
}

function curriculumNodes(
  file: CurriculumImport,
  subjectIdOf: SubjectIdOf,
  nextId: NextId,
): CurriculumNode[] {
  const nodes: CurriculumNode[] = [];
  for (const subject of file.subjects) {
    const subjectId = subjectIdOf(subject.title);
    for (const topic of subject.topics ?? []) {
      const topicId = nextId();
      const subtopics = (topic.subtopics ?? []).map((subtopic) => ({
        id: nextId(),
        subjectId,
        parentId: topicId,
        title: subtopic.title,
        completed: subtopic.completed ?? topic.completed ?? false,
      }));
      const completed =
        subtopics.length > 0
          ? subtopics.every((subtopic) => subtopic.completed)
          : (topic.completed ?? false);
      nodes.push({ id: topicId, subjectId, parentId: null, title: topic.title, completed });
      nodes.push(...subtopics);
    }
  }
  return nodes;
}

function importedTasks(
  file: TasksImport,
  existing: readonly Task[],
  subjectIdOf: SubjectIdOf,
  nextId: NextId,
  now: Instant,
): Task[] {
  const boardPosition = createBoardPositionSource(existing);
  return file.tasks.map((task) => {
    const status = task.status ?? "todo";
    return {
      id: nextId(),
      title: task.title,
      description: task.description ?? "",
      subjectId: typeof task.subject === "string" ? subjectIdOf(task.subject) : null,
      priority: task.priority ?? "medium",
      status,
      dueDate: task.dueDate ?? null,
      tags: [...new Set(task.tags ?? [])],
      kind: task.kind ?? "task",
      completedAt: status === "done" ? now : null,
      createdAt: now,
      boardOrder: boardPosition(status),
    };
  });
}

function importedResources(
  file: ResourcesImport,
  subjectIdOf: SubjectIdOf,
  nextId: NextId,
  now: Instant,
): Resource[] {
  return file.resources.map((resource) => ({
    id: nextId(),
    type: resource.type,
    title: resource.title,
    content: resource.content ?? "",
    url: resource.url ?? "",
    subjectId: typeof resource.subject === "string" ? subjectIdOf(resource.subject) : null,
    createdAt: now,
    updatedAt: now,
  }));
}

/**
 * Adds the records of an import file to the workspace: subjects matched by name or created,
 * then the file's contents, tasks or materials. Existing records are never changed; the revision
 * is left to the caller. Throws StudyImportError and adds nothing when the file cannot be imported.
 */
export function applyImport(
  document: Workspace,
  file: unknown,
  now: Instant,
  newId: () => string,
): Workspace {
  const validated = validateImport(file);
  const plans = planSubjects(document, validated);
  const nextId = createImportIdSource(document, newId);
  const { created, subjectIdOf } = addPlannedSubjects(plans, nextId, now);
  const subjects = created.length > 0 ? [...document.subjects, ...created] : document.subjects;
  switch (validated.type) {
    case "curriculum":
      return {
        ...document,
        subjects,
        nodes: [...document.nodes, ...curriculumNodes(validated, subjectIdOf, nextId)],
      };
    case "tasks":
      return {
        ...document,
        subjects,
        tasks: [
          ...document.tasks,
          ...importedTasks(validated, document.tasks, subjectIdOf, nextId, now),
        ],
      };
    case "resources":
      return {
        ...document,
        subjects,
        resources: [
          ...document.resources,
          ...importedResources(validated, subjectIdOf, nextId, now),
        ],
      };
  }
}
