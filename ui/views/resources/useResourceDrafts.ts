import { useCallback, useEffect, useRef, useState } from "react";
import type { Resource, Subject, WorkspaceAction } from "../../../model";
import type { StorageKind } from "../../../session";
import {
  draftProblem,
  editedDraft,
  followDocument,
  leavingSaves,
  restoreDrafts,
  saveAction,
} from "./draftLifecycle";
import {
  draftOf,
  draftArea,
  readDraftStore,
  writeDraftStore,
  type DraftMap,
  type DraftRecord,
  type DraftStatus,
  type EditableValue,
} from "./draftStore";

export const AUTOSAVE_DELAY_MS = 600;

interface DraftInputs {
  resources: readonly Resource[];
  subjects: readonly Subject[];
  error: string | null;
  storageKind: StorageKind;
  dispatch: (action: WorkspaceAction) => Promise<boolean>;
}

export interface ResourceDrafts {
  drafts: DraftMap;
  /** The material to select on opening when drafts came back from the store. */
  restoredSelection: string | null;
  edit: (resource: Resource, change: Partial<Omit<EditableValue, "type">>) => void;
  /** Saves one material's draft now, also from the "error" status. */
  saveNow: (id: string) => Promise<void>;
  /** Waits for a save under way, then forgets the material's draft here and in the store. */
  forget: (id: string) => Promise<void>;
}

function without(drafts: DraftMap, ids: readonly string[]): Record<string, DraftRecord> {
  const next = { ...drafts };
  for (const id of ids) delete next[id];
  return next;
}

/**
 * The drafts of the resources view: every edit is written to the page's storage at once, saved
 * 600 ms after the last change, and settled once the provider stored it.
 */
export function useResourceDrafts(inputs: DraftInputs): ResourceDrafts {
  const { resources, subjects, error, storageKind } = inputs;
  const [area] = useState(() => draftArea(storageKind));
  const [opening] = useState(() => restoreDrafts(readDraftStore(area), resources, subjects));
  const [drafts, setDraftState] = useState<DraftMap>(opening.drafts);
  const draftsRef = useRef<DraftMap>(opening.drafts);
  const inFlight = useRef(new Map<string, Promise<void>>());
  const latest = useRef(inputs);
  useEffect(() => {
    latest.current = inputs;
  });

  const setDrafts = useCallback((next: DraftMap) => {
    draftsRef.current = next;
    setDraftState(next);
  }, []);

  const setStatus = useCallback(
    (id: string, status: DraftStatus, generation?: number) => {
      const draft = draftOf(draftsRef.current, id);
      if (!draft || (generation !== undefined && draft.generation !== generation)) return;
      setDrafts({ ...draftsRef.current, [id]: { ...draft, status } });
    },
    [setDrafts],
  );

  /** The stored map with the view's drafts laid over it, minus the given materials. */
  const writeOverStore = useCallback(
    (next: DraftMap, removed: readonly string[] = []) => {
      writeDraftStore(area, { ...without(readDraftStore(area), removed), ...next });
    },
    [area],
  );

  // Opening: exactly the kept drafts go back to the store.
  useEffect(() => {
    writeDraftStore(area, opening.drafts);
  }, [area, opening]);

  const runSave = useCallback(
    async (id: string) => {
      const draft = draftOf(draftsRef.current, id);
      if (!draft || draft.status === "saved" || draft.status === "saving") return;
      if (draftProblem(draft.value) !== null) {
        setStatus(id, "error");
        return;
      }
      const generation = draft.generation;
      setStatus(id, "saving");
      let stored: boolean;
      try {
        stored = await latest.current.dispatch(saveAction(id, draft.value));
      } catch {
        stored = false;
      }
      setStatus(id, stored ? "saved" : "error", generation);
    },
    [setStatus],
  );

  const saveNow = useCallback(
    (id: string) => {
      // Saves of one material run one after another, never side by side.
      const before = inFlight.current.get(id) ?? Promise.resolve();
      const run = before.then(() => runSave(id));
      inFlight.current.set(id, run);
      void run.finally(() => {
        if (inFlight.current.get(id) === run) inFlight.current.delete(id);
      });
      return run;
    },
    [runSave],
  );

  const edit = useCallback(
    (resource: Resource, change: Partial<Omit<EditableValue, "type">>) => {
      const draft = editedDraft(draftOf(draftsRef.current, resource.id), resource, change);
      const next = { ...draftsRef.current, [resource.id]: draft };
      setDrafts(next);
      writeOverStore(next);
    },
    [setDrafts, writeOverStore],
  );

  const forget = useCallback(
    async (id: string) => {
      await inFlight.current.get(id);
      setDrafts(without(draftsRef.current, [id]));
      writeDraftStore(area, without(readDraftStore(area), [id]));
    },
    [area, setDrafts],
  );

  // Autosave: 600 ms after the last change of the map, every pending draft is saved.
  useEffect(() => {
    const pending = Object.values(drafts).filter((draft) => draft.status === "pending");
    if (pending.length === 0) return;
    const timer = window.setTimeout(() => {
      for (const draft of pending) void saveNow(draft.id);
    }, AUTOSAVE_DELAY_MS);
    return () => window.clearTimeout(timer);
  }, [drafts, saveNow]);

  // Settling: saved drafts leave the map; they leave the store only when storage reports no
  // error, so that a save the storage could not confirm keeps its safety copy.
  useEffect(() => {
    const saved = Object.values(drafts).filter((draft) => draft.status === "saved");
    if (saved.length === 0) return;
    if (error === null) {
      const stored = readDraftStore(area);
      let changed = false;
      for (const draft of saved) {
        if (stored[draft.id]?.generation === draft.generation) {
          delete stored[draft.id];
          changed = true;
        }
      }
      if (changed) writeDraftStore(area, stored);
    }
    setDrafts(
      without(
        draftsRef.current,
        saved.map((draft) => draft.id),
      ),
    );
  }, [area, drafts, error, setDrafts]);

  // Following the document: drafts of deleted materials go, deleted subjects are dropped.
  const seen = useRef({ resources, subjects });
  useEffect(() => {
    if (seen.current.resources === resources && seen.current.subjects === subjects) return;
    seen.current = { resources, subjects };
    const followed = followDocument(draftsRef.current, resources, subjects);
    if (followed.drafts === draftsRef.current) return;
    setDrafts(followed.drafts);
    writeOverStore(followed.drafts, followed.removed);
  }, [resources, subjects, setDrafts, writeOverStore]);

  // Leaving: one more save of each unsaved draft, not awaited; the store keeps the drafts so
  // the next opening compares them again with the stored materials.
  useEffect(
    () => () => {
      const { dispatch: send, resources: current } = latest.current;
      for (const action of leavingSaves(draftsRef.current, current)) {
        void send(action).catch(() => false);
      }
    },
    [],
  );

  return { drafts, restoredSelection: opening.lastKeptId, edit, saveNow, forget };
}
