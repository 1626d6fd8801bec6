import type { CurriculumNode, Progress } from "../../../model";

/**
 * The curriculum grouped for display, built in one pass over the nodes. The shared progress
 * helpers filter the whole node list per call, which is fine for one subject but not for a list
 * of a hundred subjects with thousands of contents each re-rendered on every tick.
 */
export interface CurriculumIndex {
  /** Topics (parentId null) of each subject, in the order of the nodes array. */
  topicsBySubject: ReadonlyMap<string, readonly CurriculumNode[]>;
  /** Subtopics of each topic, in the order of the nodes array. */
  childrenByTopic: ReadonlyMap<string, readonly CurriculumNode[]>;
  subjectProgress(subjectId: string): Progress;
  /** Progress of one content over its final contents: itself, or its subtopics when it has any. */
  nodeProgress(nodeId: string): Progress;
  node(nodeId: string): CurriculumNode | undefined;
}

const NO_NODES: readonly CurriculumNode[] = [];

interface Tally {
  completed: number;
  total: number;
}

function toProgress(tally: Tally | undefined): Progress {
  const completed = tally?.completed ?? 0;
  const total = tally?.total ?? 0;
  // Same rounding as the model: completed ÷ total first, then × 100, halves up.
  const percent = total === 0 ? 0 : Math.round((completed / total) * 100);
  return { completed, total, percent };
}

function add(tallies: Map<string, Tally>, key: string, completed: boolean): void {
  let tally = tallies.get(key);
  if (tally === undefined) {
    tally = { completed: 0, total: 0 };
    tallies.set(key, tally);
  }
  tally.total += 1;
  if (completed) tally.completed += 1;
}

function push<T>(groups: Map<string, T[]>, key: string, item: T): void {
  const group = groups.get(key);
  if (group === undefined) groups.set(key, [item]);
  else group.push(item);
}

/** Indexes a valid document's nodes, where a parent is always a topic of the same subject. */
export function indexCurriculum(nodes: readonly CurriculumNode[]): CurriculumIndex {
  const byId = new Map<string, CurriculumNode>();
  const topicsBySubject = new Map<string, CurriculumNode[]>();
  const childrenByTopic = new Map<string, CurriculumNode[]>();
  for (const node of nodes) {
    byId.set(node.id, node);
    if (node.parentId === null) push(topicsBySubject, node.subjectId, node);
    else push(childrenByTopic, node.parentId, node);
  }

  const bySubject = new Map<string, Tally>();
  const byNode = new Map<string, Tally>();
  for (const node of nodes) {
    if (childrenByTopic.has(node.id)) continue; // counted only through its subtopics
    add(bySubject, node.subjectId, node.completed);
    add(byNode, node.id, node.completed);
    if (node.parentId !== null) add(byNode, node.parentId, node.completed);
  }

  return {
    topicsBySubject,
    childrenByTopic,
    subjectProgress: (subjectId) => toProgress(bySubject.get(subjectId)),
    nodeProgress: (nodeId) => toProgress(byNode.get(nodeId)),
    node: (nodeId) => byId.get(nodeId),
  };
}

export function topicsOf(index: CurriculumIndex, subjectId: string): readonly CurriculumNode[] {
  return index.topicsBySubject.get(subjectId) ?? NO_NODES;
}

export function childrenOf(index: CurriculumIndex, topicId: string): readonly CurriculumNode[] {
  return index.childrenByTopic.get(topicId) ?? NO_NODES;
}

export function isComplete(progress: Progress): boolean {
  return progress.total > 0 && progress.completed === progress.total;
}

export function isMixed(progress: Progress): boolean {
  return progress.completed > 0 && progress.completed < progress.total;
}
