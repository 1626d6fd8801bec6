/** Page-side client of the desktop host's command bridge. */

export interface BackupInfo {
  name: string;
  createdAt: string;
  size: number;
}

export interface DesktopInfo {
  dataDir: string;
  databasePath: string;
  backupsDir: string;
  backups: BackupInfo[];
}

/**
 * One piece of a pieced text. Pieces are frozen: the bridge takes the same piece object to mean
 * the same text.
 */
export interface TextPiece {
  readonly text: string;
}

/**
 * A long text given as the pieces that, joined, make it. Sent to the host, only the pieces that
 * the text the host last exchanged with this page did not have travel; the others are named.
 */
export interface PiecedText {
  readonly textPieces: readonly TextPiece[];
}

/** A document text as the bridge gives it back: a string, or the pieced text this page sent. */
export type HostText = string | PiecedText;

export function joinHostText(text: HostText): string {
  return typeof text === "string" ? text : text.textPieces.map((piece) => piece.text).join("");
}

/** The object the desktop host injects into the page at document start. */
export interface IvraHost {
  /**
   * With `piecedText`, a long text result that is the pieced text this page last sent comes back
   * as that very object instead of joined.
   */
  invoke(
    name: string,
    args?: Record<string, unknown>,
    options?: { piecedText?: boolean },
  ): Promise<unknown>;
}

declare global {
  interface Window {
    __IVRA_HOST__?: IvraHost;
  }
}

function hostObject(): IvraHost | undefined {
  return typeof window === "undefined" ? undefined : window.__IVRA_HOST__;
}

/** True inside the desktop host; the host defines its bridge before any script runs. */
export function isDesktopHost(): boolean {
  return hostObject() !== undefined;
}

/**
 * The transport rejects with an Error that carries the host's text as its message;
 * callers get that plain text back, as the host sent it.
 */
function hostFailureText(reason: unknown): unknown {
  return reason instanceof Error ? reason.message : reason;
}

async function invoke<T>(
  name: string,
  args?: Record<string, unknown>,
  options?: { piecedText?: boolean },
): Promise<T> {
  const host = hostObject();
  if (!host) {
    throw "O aplicativo de computador não está disponível nesta página.";
  }
  try {
    return (await (options
      ? host.invoke(name, args ?? {}, options)
      : host.invoke(name, args ?? {}))) as T;
  } catch (reason) {
    throw hostFailureText(reason);
  }
}

export function loadWorkspace(): Promise<string | null> {
  return invoke<string | null>("load_workspace");
}

/**
 * The stored document as the bridge gives it: when it is the very text this page last sent, the
 * value the page sent, so that the page can recognise it without reading it.
 */
export function loadWorkspaceText(): Promise<HostText | null> {
  return invoke<HostText | null>("load_workspace", {}, { piecedText: true });
}

export function saveWorkspace(
  document: HostText,
  expectedRevision: number | null,
  backupBefore = false,
): Promise<null> {
  return invoke<null>("save_workspace", { document, expectedRevision, backupBefore });
}

export function readDesktopInfo(): Promise<DesktopInfo> {
  return invoke<DesktopInfo>("desktop_info");
}

export function createBackup(): Promise<BackupInfo> {
  return invoke<BackupInfo>("create_backup");
}

export function readBackup(name: string): Promise<string> {
  return invoke<string>("read_backup", { name });
}

export function openDataFolder(): Promise<null> {
  return invoke<null>("open_data_folder");
}
