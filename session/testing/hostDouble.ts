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
  /** Backup texts handed over by hold_backup, by id. */
  readonly held = new Map<string, string>();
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
      case "hold_backup":
        this.held.set(`held-${this.held.size}`, args.text as string);
        return { id: `held-${this.held.size - 1}` };
      case "restore_backup":
        return this.restore(args);
      default:
        throw new Error(`Comando desconhecido: ${name}`);
    }
  }

  /** As the host does: the held text's workspace with the page's revision and timer. */
  private restore(args: Record<string, unknown>): null {
    const text = this.held.get(args.id as string);
    if (text === undefined) throw new Error("O backup conferido não está mais disponível.");
    const value = JSON.parse(text) as { format?: unknown; workspace?: unknown };
    const workspace = (value.format === undefined ? value : value.workspace) as object;
    const document = JSON.stringify({ ...workspace, revision: args.revision, timer: args.timer });
    return this.save({ document, expectedRevision: args.expectedRevision, backupBefore: true });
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
