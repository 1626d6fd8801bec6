import type { CurriculumNode } from "../document/types";

export interface Progress {
  completed: number;
  total: number;
  percent: number;
}

/** The id of a node and of all its descendants (the id is included even when no node has it). */
export function collectSubtree(nodes: readonly CurriculumNode[], nodeId: string): Set<string> {
  const ids = new Set([nodeId]);
  let added = true;
  while (added) {
    added = false;
    for (const node of nodes) {
      if (node.parentId !== null && ids.has(node.parentId) && !ids.has(node.id)) {
        ids.add(node.id);
        added = true;
      }
    }
  }
  return ids;
}

/** Progress over the leaves of the given nodes: nodes that are no other listed node's parent. */
export function leafProgress(nodes: readonly CurriculumNode[]): Progress {
  const parents = new Set<string>();
  for (const node of nodes) if (node.parentId !== null) parents.add(node.parentId);
  let total = 0;
  let completed = 0;
  for (const node of nodes) {
    if (parents.has(node.id)) continue;
    total += 1;
    if (node.completed) completed += 1;
  }
  // completed ÷ total first, then × 100, so that 23 of 40 gives 57 as everywhere else.
  const percent = total === 0 ? 0 : Math.round((completed / total) * 100);
  return { completed, total, percent };
}

export function subtreeProgress(nodes: readonly CurriculumNode[], nodeId: string): Progress {
  const ids = collectSubtree(nodes, nodeId);
  return leafProgress(nodes.filter((node) => ids.has(node.id)));
}

export function subjectProgress(
  nodes: readonly CurriculumNode[],
  subjectId: string,
  nodeId?: string | null,
): Progress {
  if (nodeId !== undefined && nodeId !== null) return subtreeProgress(nodes, nodeId);
  return leafProgress(nodes.filter((node) => node.subjectId === subjectId));
}
