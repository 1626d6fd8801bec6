export const MAX_TAGS = 12;

/** The tags of a comma-separated text: trimmed, empty pieces dropped, the first of repeats kept. */
export function tagsFromText(text: string): string[] {
  const tags = new Set<string>();
  for (const piece of text.split(",")) {
    const tag = piece.trim();
    if (tag !== "") tags.add(tag);
  }
  return [...tags];
}
