import { useCallback, useEffect, useMemo, useRef, useState, type ReactNode } from "react";
import { createEmptyWorkspace, type WorkspaceAction } from "../model";
import { selectStorageMode } from "./createWorkspaceStore";
import { createJobQueue } from "./jobQueue";
import { StudyContext, type StudyValue } from "./studyContext";
import { setWindowDarkTheme } from "./hostShell";
import { applyTheme } from "./theme";
import type { SessionState, WorkspaceStore } from "./workspaceStore";

/**
 * The state with the change applied; the very same state when the change alters nothing (a
 * no-op action, such as the timer recovery at start, republishes the document it loaded), so
 * that React renders nothing again.
 */
function withChange(previous: SessionState, change: Partial<SessionState>): SessionState {
  for (const key of Object.keys(change) as (keyof SessionState)[]) {
    if (!Object.is(previous[key], change[key])) return { ...previous, ...change };
  }
  return previous;
}

/**
 * The one owner of the workspace document in the UI: loads it, applies every
 * action, stores each result and publishes it to the views.
 */
export function StudyProvider({ children }: { children: ReactNode }) {
  const [mode] = useState(selectStorageMode);
  // One queue for the provider's whole life, so that a store created again on
  // a remount still runs after the jobs of the one before it.
  const [enqueue] = useState(createJobQueue);
  const [state, setState] = useState<SessionState>(() => ({
    data: createEmptyWorkspace(),
    hydrated: false,
    error: null,
    concurrencySupported: mode.initialConcurrency,
  }));
  const storeRef = useRef<WorkspaceStore | null>(null);

  useEffect(() => {
    const store = mode.createStore({
      enqueue,
      publish: (change) => {
        // A step of the start for the start-up benchmark, beside the page's "ivra:" marks.
        if (change.hydrated) performance.mark("ivra:hydrated");
        setState((previous) => withChange(previous, change));
      },
    });
    storeRef.current = store;
    void store.load();
    return () => {
      store.dispose();
      if (storeRef.current === store) {
        storeRef.current = null;
      }
    };
  }, [mode, enqueue]);

  const dispatch = useCallback(
    (action: WorkspaceAction) => storeRef.current?.dispatch(action) ?? Promise.resolve(false),
    [],
  );
  const restoreWorkspace = useCallback(
    (workspace: unknown) => dispatch({ type: "workspace.restore", workspace }),
    [dispatch],
  );

  const { hydrated } = state;
  const { theme } = state.data.settings;
  const desktop = mode.kind === "desktop";
  useEffect(() => {
    if (!hydrated) return;
    applyTheme(theme);
    // The window's own parts follow; they are only drawn, so a failure changes nothing else.
    if (desktop) setWindowDarkTheme(theme === "dark").catch(() => undefined);
  }, [hydrated, theme, desktop]);

  const value = useMemo<StudyValue>(
    () => ({ ...state, storageKind: mode.kind, dispatch, restoreWorkspace }),
    [state, mode, dispatch, restoreWorkspace],
  );
  return <StudyContext.Provider value={value}>{children}</StudyContext.Provider>;
}
