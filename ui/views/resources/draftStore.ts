import { z } from "zod";
import { DRAFTS_KEY } from "../../../session";
import type { StorageKind } from "../../../session";

/** The fields of a material the editor changes; its type never changes after creation. */
export interface EditableValue {
  title: string;
  type: "note" | "link";
  content: string;
  url: string;
  subjectId: string | null;
}

export type DraftStatus = "pending" | "saving" | "saved" | "error";

export interface DraftRecord {
  id: string;
  /** Raised at every edit, so a save that ends late cannot mark a newer edit as saved. */
  generation: number;
  status: DraftStatus;
  value: EditableValue;
}

/** Draft records by material id, in insertion order. */
export type DraftMap = Readonly<Record<string, DraftRecord>>;

/** The draft of a material. Only own members: an id such as "constructor" is a plain id here. */
export function draftOf(drafts: DraftMap, id: string): DraftRecord | undefined {
  return Object.hasOwn(drafts, id) ? drafts[id] : undefined;
}

// Plain objects drop members beyond these fields; any missing or mistyped field spoils the map.
const draftSchema = z.object({
  id: z.string(),
  generation: z.number().int().min(0),
  status: z.enum(["pending", "saving", "saved", "error"]),
  value: z.object({
    title: z.string(),
    type: z.enum(["note", "link"]),
    content: z.string(),
    url: z.string(),
    subjectId: z.string().nullable(),
  }),
});

const draftMapSchema = z.record(z.string(), draftSchema);

/**
 * Where drafts live: in the desktop app the persistent local storage, so they survive closing
 * the program; in the browser the tab's session storage. Null when the page offers neither.
 */
export function draftArea(kind: StorageKind): Storage | null {
  try {
    return kind === "desktop" ? window.localStorage : window.sessionStorage;
  } catch {
    return null;
  }
}

/** The stored drafts; an absent, empty, unreadable or malformed entry reads as no drafts. */
export function readDraftStore(area: Storage | null): Record<string, DraftRecord> {
  let text: string | null = null;
  try {
    text = area?.getItem(DRAFTS_KEY) ?? null;
  } catch {
    return {};
  }
  if (text === null || text.trim() === "") return {};
  let value: unknown;
  try {
    value = JSON.parse(text);
  } catch {
    return {};
  }
  const parsed = draftMapSchema.safeParse(value);
  return parsed.success ? parsed.data : {};
}

/** Replaces the whole entry; a write the storage refuses is skipped and editing goes on. */
export function writeDraftStore(area: Storage | null, drafts: DraftMap): void {
  try {
    area?.setItem(DRAFTS_KEY, JSON.stringify(drafts));
  } catch {
    // Full or unavailable storage: the drafts stay on screen.
  }
}
