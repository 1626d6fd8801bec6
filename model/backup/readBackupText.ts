import { parseWorkspace, type Workspace } from "../document";
import { backupEnvelopeSchema } from "./backupEnvelope";
import {
  INVALID_BACKUP_ENVELOPE,
  INVALID_BACKUP_WORKSPACE,
  UNREADABLE_BACKUP_JSON,
} from "./backupMessages";
import { withSafeTimer } from "./safeTimer";
import { rememberWritten, writtenWorkspace } from "./storesAsWritten";

function parseJson(text: string): unknown {
  try {
    return JSON.parse(text.startsWith("\uFEFF") ? text.slice(1) : text);
  } catch {
    throw new Error(UNREADABLE_BACKUP_JSON);
  }
}

function hasFormatMember(value: unknown): value is object {
  return typeof value === "object" && value !== null && Object.hasOwn(value, "format");
}

/** The workspace inside an envelope, refused as a whole when anything in the envelope is wrong. */
function workspaceOfEnvelope(value: object): Workspace {
  const envelope = backupEnvelopeSchema.safeParse(value);
  const workspace = envelope.success ? parseWorkspace(envelope.data.workspace) : null;
  if (workspace === null) throw new Error(INVALID_BACKUP_ENVELOPE);
  return workspace;
}

/**
 * The workspace held by a backup text: an envelope or a bare workspace document. The timer comes
 * back made safe; the revision is the one stored in the file. Throws with a Portuguese message.
 */
export function readBackupText(text: string): Workspace {
  const value = parseJson(text);
  let workspace: Workspace | null;
  if (hasFormatMember(value)) {
    workspace = workspaceOfEnvelope(value);
  } else {
    workspace = parseWorkspace(value);
    if (workspace === null) throw new Error(INVALID_BACKUP_WORKSPACE);
  }
  const read = withSafeTimer(workspace);
  rememberWritten(read, text, writtenWorkspace(value));
  return read;
}
