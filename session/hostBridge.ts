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

/** The object the desktop host injects into the page at document start. */
export interface IvraHost {
  invoke(name: string, args?: Record<string, unknown>): Promise<unknown>;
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

async function invoke<T>(name: string, args?: Record<string, unknown>): Promise<T> {
  const host = hostObject();
  if (!host) {
    throw "O aplicativo de computador não está disponível nesta página.";
  }
  try {
    return (await host.invoke(name, args ?? {})) as T;
  } catch (reason) {
    throw hostFailureText(reason);
  }
}

export function loadWorkspace(): Promise<string | null> {
  return invoke<string | null>("load_workspace");
}

export function saveWorkspace(
  document: string,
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
