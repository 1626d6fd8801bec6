import { z } from "zod";
import { TIMER_PHASES, TIMER_STATUSES } from "./enums";
import { phaseLengthSchema } from "./settings";
import { isConsistentTimer } from "./timerRules";
import { dayBucketsSchema, durationSchema, identifierSchema, instantSchema } from "./valueSchemas";

export const timerStateSchema = z
  .strictObject({
    phase: z.enum(TIMER_PHASES),
    status: z.enum(TIMER_STATUSES),
    phaseId: identifierSchema.nullable(),
    subjectId: identifierSchema.nullable(),
    subjectTitle: z.string(),
    durationMs: phaseLengthSchema,
    elapsedMs: durationSchema,
    startedAt: instantSchema.nullable(),
    dayBuckets: dayBucketsSchema,
    ownerId: identifierSchema.nullable(),
  })
  .refine(isConsistentTimer, "Cronômetro inconsistente");
