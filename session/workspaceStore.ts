import type { Workspace, WorkspaceAction } from "../model";
import type { Enqueue } from "./jobQueue";

export type StorageKind = "desktop" | "browser";

/** What the provider shows the views about the workspace and its storage. */
export interface SessionState {
  data: Workspace;
  hydrated: boolean;
  error: string | null;
  concurrencySupported: boolean;
}

export type Publish = (change: Partial<SessionState>) => void;

export interface StoreContext {
  publish: Publish;
  enqueue: Enqueue;
}

/**
 * Where the workspace lives in one storage mode. Loads and dispatches are run
 * as jobs of the provider's queue; results reach the views through publish.
 */
export interface WorkspaceStore {
  /** Queues the first load. */
  load(): Promise<void>;
  dispatch(action: WorkspaceAction): Promise<boolean>;
  /** Tears the store down: nothing is published afterwards. */
  dispose(): void;
}
