import type { CurriculumNode } from "../document/types";
import type { ActionHandler } from "./types";
import { checkSubject, checkTitle, isCreation } from "./checks";
import { collectSubtree } from "./progress";
import { refuse } from "./refusal";

export const saveNode: ActionHandler<"node.save"> = (workspace, action, { newId }) => {
  const { subjectId, parentId } = action.node;
  checkSubject(workspace, subjectId);
  const stored = isCreation(action.id)
    ? undefined
    : (workspace.nodes.find((node) => node.id === action.id) ??
      refuse("Este conteúdo foi removido."));
  if (stored !== undefined && (stored.subjectId !== subjectId || stored.parentId !== parentId)) {
    refuse("Edite o título mantendo a posição deste conteúdo no currículo.");
  }
  if (parentId !== null) {
    const parent = workspace.nodes.find((node) => node.id === parentId);
    const isValidParent =
      parent !== undefined &&
      parent.subjectId === subjectId &&
      parent.parentId === null &&
      parent.id !== stored?.id;
    if (!isValidParent) refuse("Escolha um tópico válido para este subtópico.");
  }
  const title = checkTitle(action.node.title);
  if (stored === undefined) {
    const node: CurriculumNode = { id: newId(), subjectId, parentId, title, completed: false };
    return { nodes: [...workspace.nodes, node] };
  }
  return {
    nodes: workspace.nodes.map((node) => (node === stored ? { ...node, title } : node)),
  };
};

export const deleteNode: ActionHandler<"node.delete"> = (workspace, { id }) => {
  const removed = collectSubtree(workspace.nodes, id);
  return { nodes: workspace.nodes.filter((node) => !removed.has(node.id)) };
};

/** Marks the node and its descendants; ancestors keep their own flag. */
export const toggleNode: ActionHandler<"node.toggle"> = (workspace, { id, completed }) => {
  const marked = collectSubtree(workspace.nodes, id);
  return {
    nodes: workspace.nodes.map((node) =>
      marked.has(node.id) && node.completed !== completed ? { ...node, completed } : node,
    ),
  };
};
