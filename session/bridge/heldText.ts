import { isJsonPiece, isPieced, isWellFormed } from "./pieces";

/**
 * The long text the page and the host both hold: its id, the value the page gave or got and,
 * for a pieced text, a copy of its piece list taken when it was sent (the page may change its
 * own list later), with an index from piece to position made when a patch first needs it.
 */
export interface HeldText {
  readonly id: string;
  readonly value: unknown;
  readonly pieces: readonly unknown[] | null;
  index: Map<unknown, number> | null;
}

export function holdText(id: string, value: unknown): HeldText {
  return { id, value, pieces: isPieced(value) ? [...value.textPieces] : null, index: null };
}

/** A patch: new pieces as strings, runs of held pieces as [first, count]. */
export type TextPatch = (string | [number, number])[];

/** The first position of each held piece, made once per held text. */
function pieceIndex(base: HeldText, pieces: readonly unknown[]): Map<unknown, number> {
  if (base.index === null) {
    base.index = new Map();
    for (let i = pieces.length - 1; i >= 0; i--) base.index.set(pieces[i], i);
  }
  return base.index;
}

/**
 * The patch that builds `pieces` from the pieces of `base` (null: from nothing), or null when
 * a new piece is not a well-formed string.
 */
export function patchOf(pieces: readonly unknown[], base: HeldText | null): TextPatch | null {
  const index = base !== null && base.pieces !== null ? pieceIndex(base, base.pieces) : null;
  const patch: TextPatch = [];
  let first = -1;
  let count = 0;
  for (const piece of pieces) {
    const at = index === null ? undefined : index.get(piece);
    if (at !== undefined && count > 0 && at === first + count) {
      count += 1;
      continue;
    }
    if (count > 0) patch.push([first, count]);
    count = 0;
    if (at !== undefined) {
      first = at;
      count = 1;
    } else if (isWellFormedPiece(piece)) {
      patch.push(piece.text);
    } else {
      return null;
    }
  }
  if (count > 0) patch.push([first, count]);
  return patch;
}

function isWellFormedPiece(piece: unknown): piece is { text: string } {
  if (piece === null || typeof piece !== "object") return false;
  const text = (piece as { text?: unknown }).text;
  return typeof text === "string" && (isJsonPiece(piece) || isWellFormed(text));
}

/**
 * The posted form of a patch: its JSON array with each new piece given as its length (in UTF-16
 * code units), a line end, then the new pieces' texts one after the other, so that neither side
 * escapes them.
 */
export function postedPatch(patch: TextPatch): string {
  const texts: string[] = [];
  const layout = patch.map((item) => {
    if (typeof item !== "string") return item;
    texts.push(item);
    return item.length;
  });
  return JSON.stringify(layout) + "\n" + texts.join("");
}

/** The length of the new pieces' texts a patch carries. */
export function newTextLength(patch: TextPatch): number {
  let length = 0;
  for (const item of patch) if (typeof item === "string") length += item.length;
  return length;
}
