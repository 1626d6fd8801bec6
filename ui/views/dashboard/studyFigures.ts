import {
  subjectProgress,
  type CurriculumNode,
  type Progress,
  type Resource,
  type Subject,
  type Task,
  dayKeyOf,
  type CalendarDay,
} from "../../../model";

export const RECENT_SIZE = 4;

export interface SubjectRow {
  subject: Subject;
  progress: Progress;
}

export interface CurriculumFigures {
  rows: SubjectRow[];
  completed: number;
  total: number;
}

/** Each subject's progress, grouping the nodes once rather than scanning them per subject. */
export function curriculumFigures(
  subjects: readonly Subject[],
  nodes: readonly CurriculumNode[],
): CurriculumFigures {
  const bySubject = new Map<string, CurriculumNode[]>();
  for (const node of nodes) {
    const group = bySubject.get(node.subjectId);
    if (group) group.push(node);
    else bySubject.set(node.subjectId, [node]);
  }
  let completed = 0;
  let total = 0;
  const rows = subjects.map((subject) => {
    const progress = subjectProgress(bySubject.get(subject.id) ?? [], subject.id);
    completed += progress.completed;
    total += progress.total;
    return { subject, progress };
  });
  return { rows, completed, total };
}

export function doneOnDay(tasks: readonly Task[], day: CalendarDay): number {
  let count = 0;
  for (const task of tasks) {
    if (task.completedAt !== null && dayKeyOf(task.completedAt) === day) count += 1;
  }
  return count;
}

/** The materials changed last, newest first. */
export function recentMaterials(resources: readonly Resource[]): Resource[] {
  const recent: Resource[] = [];
  for (const resource of resources) {
    const place = recent.findIndex((kept) => resource.updatedAt > kept.updatedAt);
    if (place !== -1) recent.splice(place, 0, resource);
    else if (recent.length < RECENT_SIZE) recent.push(resource);
    if (recent.length > RECENT_SIZE) recent.pop();
  }
  return recent;
}
