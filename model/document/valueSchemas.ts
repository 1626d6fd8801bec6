import { z } from "zod";
import {
  MAX_DURATION_MS,
  isCalendarDay,
  isDayBuckets,
  isInstant,
  type DayBuckets,
} from "./valueForms";

export const identifierSchema = z.string().min(1);
export const titleSchema = z.string().trim().min(1);
export const calendarDaySchema = z.string().refine(isCalendarDay, "Data inválida");
export const instantSchema = z.string().refine(isInstant, "Instante inválido");
export const durationSchema = z.number().min(0).max(MAX_DURATION_MS);
export const safeCountSchema = z.int().min(0);

// Checked by hand rather than as a record schema, which is several times slower on the tens of
// thousands of maps a long history holds. A valid map is taken as it is, not copied: documents
// are never changed in place.
export const dayBucketsSchema = z.custom<DayBuckets>(isDayBuckets, "Data inválida");
