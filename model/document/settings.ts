import { z } from "zod";
import { DASHBOARD_BLOCKS, GUIDE_STATUSES, THEMES } from "./enums";

export const DASHBOARD_LAYOUT_MESSAGE = "O painel deve conter os cinco blocos, sem repetições";

/** Whether the two lists hold each of the five dashboard blocks exactly once. */
export function isCompleteDashboardLayout(
  primary: readonly string[],
  secondary: readonly string[],
) {
  const names = [...primary, ...secondary];
  const known = new Set<string>(DASHBOARD_BLOCKS);
  return (
    names.length === DASHBOARD_BLOCKS.length &&
    new Set(names).size === names.length &&
    names.every((name) => known.has(name))
  );
}

export const dashboardLayoutSchema = z
  .strictObject({
    primary: z.array(z.enum(DASHBOARD_BLOCKS)),
    secondary: z.array(z.enum(DASHBOARD_BLOCKS)),
  })
  .refine(
    (layout) => isCompleteDashboardLayout(layout.primary, layout.secondary),
    DASHBOARD_LAYOUT_MESSAGE,
  );

export const phaseLengthSchema = z.int().min(1000);

export const settingsSchema = z.strictObject({
  theme: z.enum(THEMES),
  focusDurationMs: phaseLengthSchema,
  breakDurationMs: phaseLengthSchema,
  dashboardLayout: dashboardLayoutSchema.optional(),
  notifications: z.strictObject({ intervals: z.boolean(), tasks: z.boolean() }).optional(),
  guide: z.strictObject({ version: z.literal(1), status: z.enum(GUIDE_STATUSES) }).optional(),
});
