import type { Settings } from "../document/types";
import { DASHBOARD_LAYOUT_MESSAGE, isCompleteDashboardLayout } from "../document/layoutRules";
import { SETTINGS_MEMBERS } from "../document/enums";
import { isPhaseLength } from "../document/valueForms";
import type { ActionHandler } from "./types";
import { refuse } from "./refusal";

/**
 * Replaces each settings member present in the payload as a whole. The timer keeps the length
 * of a phase under way; new lengths apply from the next phase on.
 */
export const updateSettings: ActionHandler<"settings.update"> = (workspace, action) => {
  const patch = action.settings;
  const layout = patch.dashboardLayout;
  if (layout !== undefined && !isCompleteDashboardLayout(layout.primary, layout.secondary)) {
    refuse(`${DASHBOARD_LAYOUT_MESSAGE}.`);
  }
  for (const member of ["focusDurationMs", "breakDurationMs"] as const) {
    if (patch[member] !== undefined && !isPhaseLength(patch[member])) {
      refuse("A duração deve ser de pelo menos um segundo.");
    }
  }
  const settings: Settings = { ...workspace.settings };
  for (const member of SETTINGS_MEMBERS) {
    if (patch[member] !== undefined) Object.assign(settings, { [member]: patch[member] });
  }
  return { settings };
};
