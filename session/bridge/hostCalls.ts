import type { HostText } from "./pieces";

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

type NoArguments = Record<string, never>;

/**
 * Everything the page can call on the desktop host, with its arguments and its answer: the six
 * host commands and the shell services. A new call is added here, in HOST_CALL_NAMES, and in
 * the host's call table (host/src/commands/host_commands.cpp or host/src/app/shell_services.cpp);
 * a host test checks that the table and HOST_CALL_NAMES name the same calls.
 */
export interface HostCalls {
  load_workspace: { args: NoArguments; answer: HostText | null };
  save_workspace: {
    args: { document: HostText; expectedRevision: number | null; backupBefore: boolean };
    answer: null;
  };
  desktop_info: { args: NoArguments; answer: DesktopInfo };
  create_backup: { args: NoArguments; answer: BackupInfo };
  read_backup: { args: { name: string }; answer: string };
  open_data_folder: { args: NoArguments; answer: null };
  /** Holds the copy read last by read_backup, or a text handed over, for restore_backup. */
  hold_backup: { args: { name: string } | { text: string }; answer: { id: string } };
  /**
   * Stores the held backup's workspace with the page's revision and timer, as a restore; the
   * host then holds the document stored as the text both sides know.
   */
  restore_backup: {
    args: { id: string; expectedRevision: number; revision: number; timer: unknown };
    answer: null;
  };
  /** While intercepted, close requests are vetoed and CLOSE_REQUESTED_EVENT is sent. */
  window_intercept_close: { args: { intercept: boolean }; answer: null };
  window_close: { args: NoArguments; answer: null };
  /** The toolkit's own parts of the window (the date picker's calendar) in the page's theme. */
  window_dark_theme: { args: { dark: boolean }; answer: null };
  notification_permission: { args: NoArguments; answer: boolean };
  notification_request_permission: { args: NoArguments; answer: boolean };
  notification_notify: { args: { title: string; body: string }; answer: null };
  /** Automation builds only: a close request as a window manager would make it. */
  automation_request_close: { args: NoArguments; answer: null };
}

export type HostCallName = keyof HostCalls;

// host-call-names-begin (read by the host's call table test)
export const HOST_CALL_NAMES = [
  "load_workspace",
  "save_workspace",
  "desktop_info",
  "create_backup",
  "read_backup",
  "open_data_folder",
  "hold_backup",
  "restore_backup",
  "window_intercept_close",
  "window_close",
  "window_dark_theme",
  "notification_permission",
  "notification_request_permission",
  "notification_notify",
  "automation_request_close",
] as const satisfies readonly HostCallName[];
// host-call-names-end

/** Every name of HostCalls is listed (a compile-time check). */
export type UnlistedHostCalls = Exclude<HostCallName, (typeof HOST_CALL_NAMES)[number]>;
const everyCallListed: UnlistedHostCalls extends never ? true : false = true;
void everyCallListed;
