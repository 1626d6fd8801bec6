/**
 * One piece of a pieced text. Pieces are frozen: the bridge takes the same piece object to mean
 * the same text.
 */
export interface TextPiece {
  readonly text: string;
}

const jsonPieces = new WeakSet<object>();

/**
 * A piece of JSON text as JSON.stringify writes it, which escapes every lone surrogate: the
 * piece is known to be well-formed without reading it, which on a whole document is a cost
 * worth sparing.
 */
export function jsonPiece(text: string): TextPiece {
  const piece = Object.freeze({ text });
  jsonPieces.add(piece);
  return piece;
}

/** Whether a piece is one jsonPiece made. */
export function isJsonPiece(piece: object): boolean {
  return jsonPieces.has(piece);
}

/**
 * A long text given as the pieces that, joined, make it. Sent to the host, only the pieces that
 * the text the host last exchanged with this page did not have travel; the others are named.
 */
export interface PiecedText {
  readonly textPieces: readonly TextPiece[];
}

/**
 * A text the host stored itself and holds, which this page never had (a restore): the bridge
 * gives back the very object the page passed as `holdAs`, never a text.
 */
export interface HostHeldText {
  readonly heldByHost: true;
}

/**
 * A document text as the bridge gives it back: a string, the pieced text this page sent, or the
 * stand-in of a text the host stored itself.
 */
export type HostText = string | PiecedText | HostHeldText;

export function joinHostText(text: HostText): string {
  if (typeof text === "string") return text;
  if ("textPieces" in text) return text.textPieces.map((piece) => piece.text).join("");
  throw new Error("O texto guardado pelo Ivra não está nesta página.");
}

/** Whether a held value is a text the page can give: a string or a pieced text. */
export function isTextValue(value: unknown): boolean {
  return typeof value === "string" || isPieced(value);
}

export function isPieced(value: unknown): value is { textPieces: unknown[] } {
  return (
    value !== null &&
    typeof value === "object" &&
    Array.isArray((value as { textPieces?: unknown }).textPieces)
  );
}

/** The text of pieces the page passed, whatever they hold. */
export function joinedPieces(pieces: readonly unknown[]): string {
  let text = "";
  for (const piece of pieces) {
    text +=
      piece !== null && typeof piece === "object"
        ? String((piece as { text?: unknown }).text)
        : String(piece);
  }
  return text;
}

const nativeWellFormed = (String.prototype as { isWellFormed?: (this: string) => boolean })
  .isWellFormed;

/** Whether long texts can travel apart: the engine can tell a well-formed string. */
export const canCheckWellFormed = nativeWellFormed !== undefined;

/** True for a string without lone surrogates (false where the engine cannot tell). */
export function isWellFormed(text: string): boolean {
  return nativeWellFormed !== undefined && nativeWellFormed.call(text);
}
