/**
 * Cutting a long note into pieces that are rendered one after another, so a very long note
 * never holds the page for the whole of its parse, and the nesting check that keeps hostile
 * notes away from the Markdown parser's recursion.
 */

/** Pieces are cut near this many UTF-16 units, at a blank line between top-level blocks. */
export const BLOCK_TARGET_LENGTH = 32 * 1024;

/**
 * A piece with no blank line to end it is cut at any line past this length (outside fenced
 * code), so a note written as one huge block still renders a piece at a time.
 */
export const BLOCK_HARD_LENGTH = 2 * BLOCK_TARGET_LENGTH;

/** Containers (quotes, list items) nested deeper than this are shown as plain text. */
export const MAX_NESTING = 64;

const FENCE = /^ {0,3}(`{3,}|~{3,})/;
const DEFINITION = /^ {0,3}\[([^\]^][^\]]*)\]:[ \t]*\S/;
const BRACKETED = /\[([^[\]\n]{1,999})\]/g;

/** The run of backticks or tildes that opens or closes fenced code on this line, if any. */
export function fenceMark(line: string): string | undefined {
  return FENCE.exec(line)?.[1];
}

/** The fence open after a line with this mark: it opens one, or closes the one open. */
export function fenceAfter(fence: string | null, mark: string | undefined): string | null {
  if (mark === undefined) return fence;
  if (fence === null) return mark;
  return mark[0] === fence[0] && mark.length >= fence.length ? null : fence;
}

/** How many quotes and list items open on this line, counting indentation as list nesting. */
export function lineNesting(line: string): number {
  let depth = 0;
  let indent = 0;
  let i = 0;
  for (;;) {
    while (line[i] === " " || line[i] === "\t") {
      indent += line[i] === "\t" ? 4 : 1;
      i += 1;
    }
    const char = line[i];
    // The one space after a marker belongs to the marker, not to the indentation.
    if (char === ">") {
      depth += 1;
      i += line[i + 1] === " " ? 2 : 1;
      continue;
    }
    const after = line[i + 1];
    if ((char === "-" || char === "+" || char === "*") && (after === " " || after === "\t")) {
      depth += 1;
      i += 2;
      continue;
    }
    const ordered = /^\d{1,9}[.)][ \t]/.exec(line.slice(i, i + 12));
    if (ordered) {
      depth += 1;
      i += ordered[0].length;
      continue;
    }
    break;
  }
  return depth + Math.floor(indent / 2);
}

export function tooDeep(text: string): boolean {
  let start = 0;
  while (start <= text.length) {
    let end = text.indexOf("\n", start);
    if (end === -1) end = text.length;
    // Only the line's opening matters; a cheap bound skips long lines of prose.
    if (lineNesting(text.slice(start, Math.min(end, start + 4 * MAX_NESTING + 8))) > MAX_NESTING) {
      return true;
    }
    start = end + 1;
  }
  return false;
}

/** A link label as references match it: case and runs of white space do not count. */
function labelKey(label: string): string {
  return label.trim().replace(/\s+/g, " ").toLowerCase();
}

/** The definitions, in the note's order, whose labels the piece writes in brackets. */
function definitionsUsedBy(piece: string, definitions: Map<string, string>): string[] {
  const used = new Set<string>();
  for (const match of piece.matchAll(BRACKETED)) {
    const definition = definitions.get(labelKey(match[1]));
    if (definition !== undefined) used.add(definition);
  }
  return [...definitions.values()].filter((definition) => used.has(definition));
}

/**
 * The note in pieces of about BLOCK_TARGET_LENGTH, each ending before a line that starts a new
 * top-level block after a blank line outside fenced code (or, failing that, at
 * BLOCK_HARD_LENGTH). The link reference definitions a piece uses are repeated at its end, so
 * that references still resolve across pieces (all of them in every piece would make a note
 * full of references cost its size times their number).
 */
export function splitBlocks(text: string): string[] {
  if (text.length <= BLOCK_TARGET_LENGTH) return [text];
  const lines = text.split("\n");
  const pieces: string[] = [];
  // By label; the first definition of a label is the one that counts.
  const definitions = new Map<string, string>();
  let current: string[] = [];
  let length = 0;
  let fence: string | null = null;
  let previousBlank = false;
  for (const line of lines) {
    const mark = fenceMark(line);
    const startsBlock = fence === null && previousBlank && /^[^\s]/.test(line);
    const tooLong = fence === null && length >= BLOCK_HARD_LENGTH;
    if ((startsBlock && length >= BLOCK_TARGET_LENGTH) || tooLong) {
      pieces.push(current.join("\n"));
      current = [];
      length = 0;
    }
    const inCode = fence !== null || mark !== undefined;
    fence = fenceAfter(fence, mark);
    if (!inCode) {
      const label = DEFINITION.exec(line)?.[1];
      if (label !== undefined && !definitions.has(labelKey(label))) {
        definitions.set(labelKey(label), line);
      }
    }
    current.push(line);
    length += line.length + 1;
    previousBlank = line.trim() === "";
  }
  pieces.push(current.join("\n"));
  if (definitions.size === 0 || pieces.length === 1) return pieces;
  return pieces.map((piece) => {
    const used = definitionsUsedBy(piece, definitions);
    return used.length === 0 ? piece : `${piece}\n\n${used.join("\n")}\n`;
  });
}
