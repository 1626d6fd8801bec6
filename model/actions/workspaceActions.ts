import { prepareRestore } from "../backup";
import { createEmptyWorkspace } from "../document/defaults";
import { applyImport } from "../import";
import type { ActionHandler } from "./types";
import { refuse } from "./refusal";

// These handlers return whole documents; applyAction sets the revision one above the current one
// (which is also what a prepared restore carries).

/** Discards every record and the timer; only the settings remain. */
export const clearWorkspace: ActionHandler<"workspace.clear"> = (workspace) => ({
  ...createEmptyWorkspace(),
  settings: workspace.settings,
});

export const importIntoWorkspace: ActionHandler<"workspace.import"> = (
  workspace,
  { payload },
  { now, newId },
) => applyImport(workspace, payload, now, newId);

export const restoreWorkspace: ActionHandler<"workspace.restore"> = (workspace, action) => {
  if (workspace.timer.status === "running") {
    refuse("Pause o cronômetro antes de restaurar um backup.");
  }
  return prepareRestore(action.workspace, workspace.revision);
};
