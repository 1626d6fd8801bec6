import { z } from "zod";
import { DASHBOARD_BLOCKS, GUIDE_STATUSES, THEMES } from "./enums";
import { DASHBOARD_LAYOUT_MESSAGE, isCompleteDashboardLayout } from "./layoutRules";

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
