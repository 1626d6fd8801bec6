/** Unsaved edits of the resources view, kept outside the workspace document. */
export const DRAFTS_KEY = "orbel.resource-drafts.v1";

/**
 * Whether the resources view may hold unsaved drafts in this area. Anything
 * unreadable counts as pending, so a workspace is never replaced under them.
 */
export function draftsPending(area: Storage | null): boolean {
  if (!area) {
    return true;
  }
  let text: string | null;
  try {
    text = area.getItem(DRAFTS_KEY);
  } catch {
    return true;
  }
  if (text === null || text.trim() === "") {
    return false;
  }
  let value: unknown;
  try {
    value = JSON.parse(text);
  } catch {
    return true;
  }
  if (value === null || typeof value !== "object" || Array.isArray(value)) {
    return true;
  }
  return Object.keys(value).length > 0;
}

export function clearDrafts(areas: (Storage | null)[]): void {
  for (const area of areas) {
    try {
      area?.removeItem(DRAFTS_KEY);
    } catch {
      // A draft that cannot be removed is harmless; the restore already succeeded.
    }
  }
}
