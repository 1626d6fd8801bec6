import type {
  ResourceType,
  SubjectColor,
  TaskKind,
  TaskPriority,
  TaskStatus,
} from "../document/enums";
import type { Settings, Workspace } from "../document/types";
import type { CalendarDay, Instant } from "../document/valueForms";

export interface SubjectDraft {
  title: string;
  description: string;
  color: SubjectColor;
}

export interface NodeDraft {
  title: string;
  subjectId: string;
  parentId: string | null;
}

export interface TaskDraft {
  title: string;
  description: string;
  subjectId: string | null;
  priority: TaskPriority;
  status: TaskStatus;
  dueDate: CalendarDay | null;
  tags: string[];
  kind: TaskKind;
}

export interface ResourceDraft {
  type: ResourceType;
  title: string;
  content: string;
  url: string;
  subjectId: string | null;
}

export type WorkspaceAction =
  | { type: "subject.save"; id?: string; subject: SubjectDraft }
  | { type: "subject.delete"; id: string }
  | { type: "node.save"; id?: string; node: NodeDraft }
  | { type: "node.delete"; id: string }
  | { type: "node.toggle"; id: string; completed: boolean }
  | { type: "task.save"; id?: string; task: TaskDraft }
  | { type: "task.status"; id: string; status: TaskStatus }
  | { type: "task.move"; id: string; status: TaskStatus; beforeId: string | null }
  | { type: "task.delete"; id: string }
  | { type: "resource.save"; id?: string; resource: ResourceDraft }
  | { type: "resource.delete"; id: string }
  | { type: "settings.update"; settings: Partial<Settings> }
  | { type: "workspace.clear" }
  | { type: "workspace.import"; payload: unknown }
  | { type: "workspace.restore"; workspace: unknown }
  | { type: "timer.start"; subjectId: string | null; ownerId: string }
  | { type: "timer.checkpoint"; deltaMs: number; at: Instant; phaseId: string; ownerId: string }
  | { type: "timer.pause"; ownerId: string }
  | { type: "timer.end"; ownerId: string }
  | { type: "timer.recover" };

export type WorkspaceActionType = WorkspaceAction["type"];

/** The action of one type. */
export type ActionOf<T extends WorkspaceActionType> = Extract<WorkspaceAction, { type: T }>;

/** The members an action replaces; the revision step is added by applyAction. */
export type WorkspaceChanges = Partial<Omit<Workspace, "version" | "revision">>;

/** What one action needs besides the document: the time it writes and a source of new ids. */
export interface ActionContext {
  now: Instant;
  newId: () => string;
}

/** A handler returns the changed members, or null for a no-op (the very same document). */
export type ActionHandler<T extends WorkspaceActionType> = (
  workspace: Workspace,
  action: ActionOf<T>,
  context: ActionContext,
) => WorkspaceChanges | null;
