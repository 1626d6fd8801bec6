import { joinHostText, type HostText, type IvraHost } from "../hostBridge";

export const CONFLICT_TEXT =
  "REVISION_CONFLICT: Os dados locais mudaram durante esta alteração. Reabra o aplicativo antes de continuar; nada foi sobrescrito.";

export interface HostCall {
  name: string;
  args: Record<string, unknown>;
}

interface StoredRow {
  revision: number;
  text: string;
}

/**
 * An in-memory desktop host that keeps the store's revision rules: a first
 * save only when nothing is stored, later saves only from the stored revision.
 * Failures reach the page as the transport delivers them: an Error whose
 * message is the host's text.
 */
export class HostDouble implements IvraHost {
  row: StoredRow | null = null;
  readonly calls: HostCall[] = [];
  readonly backups: string[] = [];
  /** Runs just before a save is decided, e.g. to let another writer store first. */
  beforeSave: (() => void) | null = null;

  storeText(text: string, revision = revisionOf(text)): void {
    this.row = { text, revision };
  }

  storedDocument(): unknown {
    return this.row ? JSON.parse(this.row.text) : null;
  }

  saves(): HostCall[] {
    return this.calls.filter((call) => call.name === "save_workspace");
  }

  async invoke(name: string, rawArgs: unknown = {}): Promise<unknown> {
    const args = rawArgs as Record<string, unknown>;
    this.calls.push({ name, args });
    await Promise.resolve();
    switch (name) {
      case "load_workspace":
        return this.row ? this.row.text : null;
      case "save_workspace":
        return this.save(args);
      default:
        throw new Error(`Comando desconhecido: ${name}`);
    }
  }

  private save(args: Record<string, unknown>): null {
    this.beforeSave?.();
    const text = joinHostText(args.document as HostText);
    const expected = (args.expectedRevision ?? null) as number | null;
    const allowed =
      (this.row === null && expected === null) ||
      (this.row !== null && expected !== null && this.row.revision === expected);
    if (!allowed) {
      throw new Error(CONFLICT_TEXT);
    }
    if (args.backupBefore === true && this.row) {
      this.backups.push(this.row.text);
    }
    this.row = { text, revision: revisionOf(text) };
    return null;
  }
}

function revisionOf(text: string): number {
  try {
    const revision = (JSON.parse(text) as { revision?: unknown }).revision;
    return typeof revision === "number" ? revision : 0;
  } catch {
    return 0;
  }
}

export function installHost(host: IvraHost | undefined): void {
  if (host) {
    window.__IVRA_HOST__ = host;
  } else {
    delete window.__IVRA_HOST__;
  }
}
