import type { Workspace } from "../document/types";
import type { Instant } from "../document/valueForms";
import { checkpointTimer } from "../timer/timerCheckpoint";
import { endTimer, pauseTimer, recoverTimer } from "../timer/timerControls";
import { startTimer } from "../timer/timerStart";
import { currentInstant, randomId } from "./defaults";
import { deleteNode, saveNode, toggleNode } from "./nodeActions";
import { deleteResource, saveResource } from "./resourceActions";
import { updateSettings } from "./settingsActions";
import { deleteSubject, saveSubject } from "./subjectActions";
import { deleteTask, moveTask, saveTask, setTaskStatus } from "./taskActions";
import type {
  ActionContext,
  ActionHandler,
  WorkspaceAction,
  WorkspaceActionType,
  WorkspaceChanges,
} from "./types";
import { clearWorkspace, importIntoWorkspace, restoreWorkspace } from "./workspaceActions";

const HANDLERS: { [T in WorkspaceActionType]: ActionHandler<T> } = {
  "subject.save": saveSubject,
  "subject.delete": deleteSubject,
  "node.save": saveNode,
  "node.delete": deleteNode,
  "node.toggle": toggleNode,
  "task.save": saveTask,
  "task.status": setTaskStatus,
  "task.move": moveTask,
  "task.delete": deleteTask,
  "resource.save": saveResource,
  "resource.delete": deleteResource,
  "settings.update": updateSettings,
  "workspace.clear": clearWorkspace,
  "workspace.import": importIntoWorkspace,
  "workspace.restore": restoreWorkspace,
  "timer.start": startTimer,
  "timer.checkpoint": checkpointTimer,
  "timer.pause": pauseTimer,
  "timer.end": endTimer,
  "timer.recover": recoverTimer,
};

function handle(workspace: Workspace, action: WorkspaceAction, context: ActionContext) {
  const handler = HANDLERS[action.type] as ActionHandler<WorkspaceActionType>;
  return handler(workspace, action as never, context) as WorkspaceChanges | null;
}

/**
 * The one way a workspace changes. Returns the next document with the revision one higher, or the
 * very same document when the action changes nothing. Throws an error with a Portuguese message
 * for the learner when the action is refused; the input is never changed, and records the action
 * does not touch are shared with it.
 */
export function applyAction(
  workspace: Workspace,
  action: WorkspaceAction,
  now: Instant = currentInstant(),
  newId: () => string = randomId,
): Workspace {
  const changes = handle(workspace, action, { now, newId });
  if (changes === null) return workspace;
  return { ...workspace, ...changes, revision: workspace.revision + 1 };
}
