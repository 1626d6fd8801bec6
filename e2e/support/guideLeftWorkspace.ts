import { createEmptyWorkspace } from "../../model";

/**
 * A new, empty workspace whose first-steps guide is already recorded as skipped, so that the
 * guide's dialog does not open over the page in suites that test something else.
 */
export function guideLeftWorkspaceText(): string {
  const workspace = createEmptyWorkspace();
  workspace.settings = { ...workspace.settings, guide: { version: 1, status: "skipped" } };
  return JSON.stringify(workspace);
}
