import type { CurriculumNode } from "../../../model";

/** What the rows of the curriculum tree can ask the view to do; stable across renders. */
export interface TreeHandlers {
  toggleCollapsed: (topicId: string) => void;
  setCompleted: (nodeId: string, completed: boolean) => void;
  select: (nodeId: string) => void;
  addSubtopic: (topic: CurriculumNode) => void;
  edit: (node: CurriculumNode) => void;
  remove: (node: CurriculumNode) => void;
}
