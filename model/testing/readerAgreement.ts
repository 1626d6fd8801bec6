import type { z } from "zod";

// A hand-written reader must give exactly what its schema gives: the same verdict and, when the
// value is accepted, the same output with its members in the same order. Both sides are compared
// as the text that would be stored.

/** What the schema makes of the value, as stored text, or null when it refuses it. */
export function schemaText(schema: z.ZodType, value: unknown): string | null {
  const result = schema.safeParse(value);
  return result.success ? JSON.stringify(result.data) : null;
}

/** What the reader makes of the value, as stored text, or null when it refuses it. */
export function readerText(read: (value: unknown) => unknown, value: unknown): string | null {
  const result = read(value);
  return result === null ? null : JSON.stringify(result);
}
