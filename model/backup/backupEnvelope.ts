import { z } from "zod";
import { instantSchema, type Instant, type Workspace } from "../document";

export const BACKUP_FORMAT = "ivra-backup";
export const BACKUP_VERSION = 1;

/** The envelope's own members; its workspace is checked separately by parseWorkspace. */
export const backupEnvelopeSchema = z.strictObject({
  format: z.literal(BACKUP_FORMAT),
  version: z.literal(BACKUP_VERSION),
  exportedAt: instantSchema,
  workspace: z.unknown(),
});

export interface BackupEnvelope {
  format: typeof BACKUP_FORMAT;
  version: typeof BACKUP_VERSION;
  exportedAt: Instant;
  workspace: Workspace;
}
