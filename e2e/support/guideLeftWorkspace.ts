import { createEmptyWorkspace, type Settings } from "../../model";

/**
 * A new, empty workspace whose first-steps guide is already recorded as skipped, so that the
 * guide's dialog does not open over the page in suites that test something else. `settings`
 * replaces members of the default settings.
 */
export function guideLeftWorkspaceText(settings: Partial<Settings> = {}): string {
  const workspace = createEmptyWorkspace();
  workspace.settings = {
    ...workspace.settings,
    guide: { version: 1, status: "skipped" },
    ...settings,
  };
  return JSON.stringify(workspace);
}
