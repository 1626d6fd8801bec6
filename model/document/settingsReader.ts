import { DASHBOARD_BLOCKS, GUIDE_STATUSES, SETTINGS_MEMBERS, THEMES } from "./enums";
import { isCompleteDashboardLayout } from "./layoutRules";
import { hasOnlyMembers, isObject, isOneOf } from "./readerChecks";
import type { DashboardLayout, Settings } from "./types";
import { isPhaseLength } from "./valueForms";

// The settings read by hand with exactly the rules of settingsSchema (the tests hold the two to
// the same results), so that opening the workspace needs no schema.

const isTheme = isOneOf(THEMES);
const isDashboardBlock = isOneOf(DASHBOARD_BLOCKS);
const isGuideStatus = isOneOf(GUIDE_STATUSES);

const LAYOUT_MEMBERS = new Set(["primary", "secondary"]);

function blockList(value: unknown): DashboardLayout["primary"] | null {
  if (!Array.isArray(value)) return null;
  for (const item of value) if (!isDashboardBlock(item)) return null;
  return value.slice() as DashboardLayout["primary"];
}

function readDashboardLayout(value: unknown): DashboardLayout | null {
  if (!isObject(value) || !hasOnlyMembers(value, LAYOUT_MEMBERS)) return null;
  const primary = blockList(value.primary);
  const secondary = blockList(value.secondary);
  if (primary === null || secondary === null) return null;
  return isCompleteDashboardLayout(primary, secondary) ? { primary, secondary } : null;
}

const NOTIFICATION_MEMBERS = new Set(["intervals", "tasks"]);
const GUIDE_MEMBERS = new Set(["version", "status"]);
const SETTINGS_MEMBER_SET = new Set<string>(SETTINGS_MEMBERS);

/** The settings as settingsSchema gives them, or null where the schema fails. */
export function readSettings(value: unknown): Settings | null {
  if (!isObject(value) || !hasOnlyMembers(value, SETTINGS_MEMBER_SET)) return null;
  const { theme, focusDurationMs, breakDurationMs, notifications, guide } = value;
  if (!isTheme(theme) || !isPhaseLength(focusDurationMs) || !isPhaseLength(breakDurationMs)) {
    return null;
  }
  const settings: Settings = { theme, focusDurationMs, breakDurationMs };
  // An optional member present as undefined stays, as the schema keeps it.
  if ("dashboardLayout" in value) {
    if (value.dashboardLayout === undefined) settings.dashboardLayout = undefined;
    else {
      const layout = readDashboardLayout(value.dashboardLayout);
      if (layout === null) return null;
      settings.dashboardLayout = layout;
    }
  }
  if ("notifications" in value) {
    if (notifications === undefined) settings.notifications = undefined;
    else {
      if (!isObject(notifications) || !hasOnlyMembers(notifications, NOTIFICATION_MEMBERS)) {
        return null;
      }
      const { intervals, tasks } = notifications;
      if (typeof intervals !== "boolean" || typeof tasks !== "boolean") return null;
      settings.notifications = { intervals, tasks };
    }
  }
  if ("guide" in value) {
    if (guide === undefined) settings.guide = undefined;
    else {
      if (!isObject(guide) || !hasOnlyMembers(guide, GUIDE_MEMBERS)) return null;
      const { version, status } = guide;
      if (version !== 1 || !isGuideStatus(status)) return null;
      settings.guide = { version, status };
    }
  }
  return settings;
}
