import type { Workspace } from "../model";
import { jsonPiece, type PiecedText, type TextPiece } from "./hostBridge";

/** Records per piece of a list: small enough that one changed record sends little again. */
const RECORDS_PER_PIECE = 32;

interface ListPieces {
  list: readonly unknown[];
  pieces: TextPiece[];
}

interface MemberPiece {
  value: unknown;
  piece: TextPiece;
}

// Every piece is JSON.stringify's own text, or that and punctuation.
const pieceOf = jsonPiece;

const CLOSE_LIST = pieceOf("]");
const CLOSE_OBJECT = pieceOf("}");
const EMPTY_OBJECT = pieceOf("{}");

/**
 * Gives the JSON text of workspaces, exactly as JSON.stringify writes it, as pieces that are
 * kept from one document to the next. Documents are never changed in place and a change shares
 * every record it does not touch, so after one checkpoint only the rewritten session's stretch
 * of its list and the small members are new pieces; every other piece is the very object the
 * previous text had, and the bridge sends only the new ones.
 */
export function createDocumentText(): (workspace: Workspace) => PiecedText {
  const lastMembers = new Map<string, MemberPiece>();
  const lastLists = new Map<string, ListPieces>();

  // The records of a stretch as JSON.stringify writes them inside their list, after a comma
  // unless the stretch comes first. One call for the stretch, rather than one per record, is
  // what makes a whole new document (a restore) quick to write.
  function stretchText(list: readonly unknown[], start: number, end: number): string {
    const text = JSON.stringify(list.slice(start, end));
    return start === 0 ? text.slice(1, -1) : "," + text.slice(1, -1);
  }

  // The piece that opens a member ("{" or "," then the key and colon, and for a value that is not
  // a list the value too), kept while the value is the same.
  function memberPiece(key: string, value: unknown, head: string): TextPiece | null {
    const memo = `${head}${key}`;
    const last = lastMembers.get(memo);
    if (last && (last.value === value || (Array.isArray(value) && Array.isArray(last.value)))) {
      return last.piece;
    }
    const valueText = Array.isArray(value) ? "[" : JSON.stringify(value);
    if (valueText === undefined) {
      return null;
    }
    const piece = pieceOf(`${head}${JSON.stringify(key)}:${valueText}`);
    lastMembers.set(memo, { value, piece });
    return piece;
  }

  // A stretch of a list keeps its piece while it holds the very same records at the same places.
  function sameStretch(last: ListPieces, list: readonly unknown[], start: number, end: number) {
    if (Math.min(start + RECORDS_PER_PIECE, last.list.length) !== end) {
      return false;
    }
    for (let index = start; index < end; index += 1) {
      if (list[index] !== last.list[index]) {
        return false;
      }
    }
    return true;
  }

  function listPieces(key: string, list: readonly unknown[]): TextPiece[] {
    const last = lastLists.get(key);
    if (last?.list === list) {
      return last.pieces;
    }
    const pieces: TextPiece[] = [];
    for (let start = 0; start < list.length; start += RECORDS_PER_PIECE) {
      const end = Math.min(start + RECORDS_PER_PIECE, list.length);
      const stretch = start / RECORDS_PER_PIECE;
      if (last && sameStretch(last, list, start, end) && last.pieces[stretch]) {
        pieces.push(last.pieces[stretch]);
        continue;
      }
      pieces.push(pieceOf(stretchText(list, start, end)));
    }
    lastLists.set(key, { list, pieces });
    return pieces;
  }

  return (workspace) => {
    const pieces: TextPiece[] = [];
    for (const [key, value] of Object.entries(workspace)) {
      const head = pieces.length === 0 ? "{" : ",";
      const opening = memberPiece(key, value, head);
      if (!opening) {
        continue;
      }
      pieces.push(opening);
      if (Array.isArray(value)) {
        pieces.push(...listPieces(key, value), CLOSE_LIST);
      }
    }
    pieces.push(pieces.length === 0 ? EMPTY_OBJECT : CLOSE_OBJECT);
    return { textPieces: pieces };
  };
}
