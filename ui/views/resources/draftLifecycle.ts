import type { Resource, Subject, WorkspaceAction } from "../../../model";
import type { DraftMap, DraftRecord, EditableValue } from "./draftStore";
import { sameValue, storedValue } from "./materialList";
import { isWebAddress } from "./webAddress";

export type DraftProblem = "title" | "url" | null;

/** Why a value cannot be stored: an empty title, or a link without a web address. */
export function draftProblem(value: EditableValue): DraftProblem {
  if (value.title.trim() === "") return "title";
  if (value.type === "link" && !isWebAddress(value.url.trim())) return "url";
  return null;
}

export function saveAction(id: string, value: EditableValue): WorkspaceAction {
  return {
    type: "resource.save",
    id,
    resource: {
      type: value.type,
      title: value.title.trim(),
      content: value.content,
      url: value.type === "link" ? value.url.trim() : "",
      subjectId: value.subjectId,
    },
  };
}

/** The draft after one edit: the changed field laid over the shown value, one generation on. */
export function editedDraft(
  previous: DraftRecord | undefined,
  resource: Resource,
  change: Partial<Omit<EditableValue, "type">>,
): DraftRecord {
  return {
    id: resource.id,
    generation: (previous?.generation ?? 0) + 1,
    status: "pending",
    value: { ...(previous?.value ?? storedValue(resource)), ...change },
  };
}

function subjectIds(subjects: readonly Subject[]): Set<string> {
  return new Set(subjects.map((subject) => subject.id));
}

function byId(resources: readonly Resource[]): Map<string, Resource> {
  return new Map(resources.map((resource) => [resource.id, resource]));
}

export interface RestoredDrafts {
  drafts: DraftMap;
  /** The material of the last kept draft, in the stored order. */
  lastKeptId: string | null;
}

/**
 * Drafts found in the store when the view opens: those of existing materials that still differ
 * from the stored fields (after dropping a deleted subject) come back as pending.
 */
export function restoreDrafts(
  stored: Readonly<Record<string, DraftRecord>>,
  resources: readonly Resource[],
  subjects: readonly Subject[],
): RestoredDrafts {
  const materials = byId(resources);
  const known = subjectIds(subjects);
  const drafts: Record<string, DraftRecord> = {};
  let lastKeptId: string | null = null;
  for (const [id, draft] of Object.entries(stored)) {
    const resource = materials.get(id);
    if (!resource) continue;
    const subjectId =
      draft.value.subjectId !== null && !known.has(draft.value.subjectId)
        ? null
        : draft.value.subjectId;
    // The type is the material's own: a draft cannot change it.
    const value = { ...draft.value, subjectId, type: resource.type };
    if (sameValue(value, storedValue(resource))) continue;
    drafts[id] = { ...draft, id, status: "pending", value };
    lastKeptId = id;
  }
  return { drafts, lastKeptId };
}

export interface FollowedDrafts {
  drafts: DraftMap;
  /** Materials gone from the document whose drafts must leave the store too. */
  removed: string[];
}

/**
 * Drafts after materials or subjects changed elsewhere: a draft of a deleted material goes; a
 * draft pointing at a deleted subject loses it and must be saved again. The same map comes
 * back when nothing changed.
 */
export function followDocument(
  drafts: DraftMap,
  resources: readonly Resource[],
  subjects: readonly Subject[],
): FollowedDrafts {
  const materials = byId(resources);
  const known = subjectIds(subjects);
  const next: Record<string, DraftRecord> = {};
  const removed: string[] = [];
  let changed = false;
  for (const [id, draft] of Object.entries(drafts)) {
    if (!materials.has(id)) {
      removed.push(id);
      changed = true;
      continue;
    }
    const subjectId = draft.value.subjectId;
    if (subjectId !== null && !known.has(subjectId)) {
      next[id] = {
        ...draft,
        generation: draft.generation + 1,
        status: "pending",
        value: { ...draft.value, subjectId: null },
      };
      changed = true;
      continue;
    }
    next[id] = draft;
  }
  return { drafts: changed ? next : drafts, removed };
}

/**
 * The last saves when the view is left: each unsaved draft of an existing material, with an
 * invalid title or address replaced by the stored one so the rest of the edit is kept.
 */
export function leavingSaves(drafts: DraftMap, resources: readonly Resource[]): WorkspaceAction[] {
  const materials = byId(resources);
  const actions: WorkspaceAction[] = [];
  for (const draft of Object.values(drafts)) {
    const resource = materials.get(draft.id);
    if (!resource || draft.status === "saved") continue;
    const value = { ...draft.value };
    if (value.title.trim() === "") value.title = resource.title;
    if (value.type === "link" && !isWebAddress(value.url.trim())) value.url = resource.url;
    actions.push(saveAction(draft.id, value));
  }
  return actions;
}
