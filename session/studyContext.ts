import { createContext } from "react";
import type { Workspace, WorkspaceAction } from "../model";
import type { StorageKind } from "./workspaceStore";

export interface StudyValue {
  data: Workspace;
  hydrated: boolean;
  error: string | null;
  concurrencySupported: boolean;
  storageKind: StorageKind;
  dispatch: (action: WorkspaceAction) => Promise<boolean>;
  restoreWorkspace: (workspace: unknown) => Promise<boolean>;
}

export const StudyContext = createContext<StudyValue | null>(null);
