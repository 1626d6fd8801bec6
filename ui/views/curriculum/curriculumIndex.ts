import type { CurriculumNode, Progress } from "../../../model";

/** One subject's curriculum: its topics, their subtopics and the progress of each. */
export interface SubjectCurriculum {
  /** Topics (parentId null), in the order of the nodes array. */
  topics: readonly CurriculumNode[];
  /** Subtopics of a topic, in the order of the nodes array. */
  children(topicId: string): readonly CurriculumNode[];
  progress: Progress;
  /** Progress over final contents: the content itself, or its subtopics when it has any. */
  nodeProgress(nodeId: string): Progress;
  node(nodeId: string): CurriculumNode | undefined;
}

/** The document's contents grouped by subject; each subject's curriculum is built on demand. */
export interface CurriculumIndex {
  nodes: readonly CurriculumNode[];
  subject(subjectId: string): SubjectCurriculum;
}

const NO_NODES: readonly CurriculumNode[] = [];

function toProgress(completed: number, total: number): Progress {
  // Same rounding as the model: completed ÷ total first, then × 100, halves up.
  const percent = total === 0 ? 0 : Math.round((completed / total) * 100);
  return { completed, total, percent };
}

function buildSubjectCurriculum(nodes: readonly CurriculumNode[]): SubjectCurriculum {
  const topics: CurriculumNode[] = [];
  const childrenByTopic = new Map<string, CurriculumNode[]>();
  const byId = new Map<string, CurriculumNode>();
  for (const node of nodes) {
    byId.set(node.id, node);
    if (node.parentId === null) topics.push(node);
    else {
      const group = childrenByTopic.get(node.parentId);
      if (group === undefined) childrenByTopic.set(node.parentId, [node]);
      else group.push(node);
    }
  }
  let completed = 0;
  let total = 0;
  for (const node of nodes) {
    if (childrenByTopic.has(node.id)) continue; // counted only through its subtopics
    total += 1;
    if (node.completed) completed += 1;
  }
  return {
    topics,
    children: (topicId) => childrenByTopic.get(topicId) ?? NO_NODES,
    progress: toProgress(completed, total),
    nodeProgress(nodeId) {
      const node = byId.get(nodeId);
      if (node === undefined) return toProgress(0, 0);
      const children = childrenByTopic.get(nodeId);
      if (children === undefined) return toProgress(node.completed ? 1 : 0, 1);
      return toProgress(children.filter((child) => child.completed).length, children.length);
    },
    node: (nodeId) => byId.get(nodeId),
  };
}

// Each subject's array of contents is replaced whenever one of its contents changes, so a
// subject's curriculum can be kept for as long as its array lives.
const built = new WeakMap<readonly CurriculumNode[], SubjectCurriculum>();
const EMPTY_SUBJECT = buildSubjectCurriculum(NO_NODES);

function subjectCurriculum(nodes: readonly CurriculumNode[] | undefined): SubjectCurriculum {
  if (nodes === undefined) return EMPTY_SUBJECT;
  let curriculum = built.get(nodes);
  if (curriculum === undefined) {
    curriculum = buildSubjectCurriculum(nodes);
    built.set(nodes, curriculum);
  }
  return curriculum;
}

function groupBySubject(nodes: readonly CurriculumNode[]): Map<string, CurriculumNode[]> {
  const bySubject = new Map<string, CurriculumNode[]>();
  for (const node of nodes) {
    const group = bySubject.get(node.subjectId);
    if (group === undefined) bySubject.set(node.subjectId, [node]);
    else group.push(node);
  }
  return bySubject;
}

/**
 * The grouping of `nodes` derived from that of `previous` when only some contents were replaced
 * in place (a tick or a rename keeps every position, id, subject and parent), or null when the
 * contents moved, so that a tick costs one pass of identity checks and not a regrouping.
 */
function regroup(
  previous: { nodes: readonly CurriculumNode[]; bySubject: Map<string, CurriculumNode[]> },
  nodes: readonly CurriculumNode[],
): Map<string, CurriculumNode[]> | null {
  if (previous.nodes.length !== nodes.length) return null;
  let bySubject: Map<string, CurriculumNode[]> | null = null;
  const copied = new Set<string>();
  let replaced = 0;
  for (let i = 0; i < nodes.length; i += 1) {
    const before = previous.nodes[i];
    const after = nodes[i];
    if (before === after) continue;
    replaced += 1;
    if (
      replaced > MAX_REPLACED ||
      before.id !== after.id ||
      before.subjectId !== after.subjectId ||
      before.parentId !== after.parentId
    ) {
      return null;
    }
    bySubject ??= new Map(previous.bySubject);
    let group = bySubject.get(after.subjectId)!;
    if (!copied.has(after.subjectId)) {
      group = [...group];
      bySubject.set(after.subjectId, group);
      copied.add(after.subjectId);
    }
    group[group.indexOf(before)] = after;
  }
  return bySubject ?? previous.bySubject;
}

// Past this many replaced contents (a document from another window, say) regrouping is cheaper.
const MAX_REPLACED = 256;

interface IndexState {
  nodes: readonly CurriculumNode[];
  bySubject: Map<string, CurriculumNode[]>;
}

const states = new WeakMap<CurriculumIndex, IndexState>();

/**
 * Indexes a valid document's contents, where a parent is always a topic of the same subject.
 * Given the index of the previous document, it reuses every subject the change left alone.
 */
export function indexCurriculum(
  nodes: readonly CurriculumNode[],
  previous?: CurriculumIndex,
): CurriculumIndex {
  const state = previous && states.get(previous);
  const bySubject = (state && regroup(state, nodes)) ?? groupBySubject(nodes);
  const index: CurriculumIndex = {
    nodes,
    subject: (subjectId) => subjectCurriculum(bySubject.get(subjectId)),
  };
  states.set(index, { nodes, bySubject });
  return index;
}

export function isComplete(progress: Progress): boolean {
  return progress.total > 0 && progress.completed === progress.total;
}

export function isMixed(progress: Progress): boolean {
  return progress.completed > 0 && progress.completed < progress.total;
}
