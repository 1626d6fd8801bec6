import { fenceAfter, fenceMark, lineNesting } from "./markdownBlocks";

// The Markdown renderer matches emphasis delimiters and brackets with work that grows faster than
// the text: a few dozen kilobytes of hostile text (thousands of asterisks, or of "![" never closed,
// in one paragraph) take it tens of seconds, and a table fills every row up to the header's
// width. A piece past these bounds is shown as plain text; notes written by people stay far
// below them.

/** Asterisks and underscores in one paragraph or list item. */
export const MAX_DELIMITERS = 2000;
/** Square brackets open at once in one paragraph or list item. */
export const MAX_OPEN_BRACKETS = 64;
/** Cells of one table: its width times its rows. */
export const MAX_TABLE_CELLS = 20_000;

const TABLE_DELIMITER_ROW = /^ {0,3}\|?[ \t]*:?-+:?[ \t]*(\|[ \t]*:?-+:?[ \t]*)*\|?[ \t]*$/;
const HEADING = /^ {0,3}#/;

/** Whether a line that is not blank starts new inline text: a heading, a quote or a list item. */
function startsInline(line: string): boolean {
  return HEADING.test(line) || lineNesting(line.slice(0, 300)) > 0;
}

function tableWidth(line: string): number {
  return line.split("|").filter((cell) => cell.includes("-")).length;
}

export function tooCostly(text: string): boolean {
  let delimiters = 0;
  let openBrackets = 0;
  let fence: string | null = null;
  let tableColumns = 0;
  let tableCells = 0;
  let previous = "";
  for (const line of text.split("\n")) {
    const mark = fenceMark(line);
    const inCode = fence !== null || mark !== undefined;
    fence = fenceAfter(fence, mark);
    if (inCode) continue;
    const blank = line.trim() === "";
    if (blank || startsInline(line)) {
      delimiters = 0;
      openBrackets = 0;
    }
    if (blank) tableColumns = 0;
    else if (tableColumns > 0) tableCells += tableColumns;
    else if (previous.includes("|") && TABLE_DELIMITER_ROW.test(line)) {
      tableColumns = tableWidth(line);
      tableCells = 0;
    }
    if (tableCells > MAX_TABLE_CELLS) return true;
    for (let index = 0; index < line.length; index += 1) {
      const char = line[index];
      if (char === "*" || char === "_") delimiters += 1;
      else if (char === "[" && ++openBrackets > MAX_OPEN_BRACKETS) return true;
      else if (char === "]" && openBrackets > 0) openBrackets -= 1;
    }
    if (delimiters > MAX_DELIMITERS) return true;
    previous = line;
  }
  return false;
}
