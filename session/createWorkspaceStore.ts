import { createBrowserStore } from "./browserStore";
import { createDesktopStore } from "./desktopStore";
import { isDesktopHost } from "./hostBridge";
import type { StorageKind, StoreContext, WorkspaceStore } from "./workspaceStore";

export interface StorageMode {
  kind: StorageKind;
  /** What `concurrencySupported` shows before the first load ends. */
  initialConcurrency: boolean;
  createStore(context: StoreContext): WorkspaceStore;
}

const DESKTOP_MODE: StorageMode = {
  kind: "desktop",
  initialConcurrency: true,
  createStore: createDesktopStore,
};

const BROWSER_MODE: StorageMode = {
  kind: "browser",
  initialConcurrency: false,
  createStore: createBrowserStore,
};

/** The one place that picks the storage mode: the desktop host when present, else the browser. */
export function selectStorageMode(): StorageMode {
  return isDesktopHost() ? DESKTOP_MODE : BROWSER_MODE;
}
