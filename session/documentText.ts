import type { Workspace } from "../model";

/**
 * Gives the JSON text of workspaces, exactly as JSON.stringify writes it,
 * reusing the text of each list record met before. Documents are never changed
 * in place and a change shares every record it does not touch, so after one
 * checkpoint only the rewritten session and the small members are written
 * again; the rest of a large workspace is joined from the kept texts.
 */
export function createDocumentText(): (workspace: Workspace) => string {
  const recordTexts = new WeakMap<object, string>();
  const listTexts = new WeakMap<readonly unknown[], string>();

  function recordText(record: unknown): string {
    if (record === null || typeof record !== "object") {
      // Inside a list, what JSON cannot write (undefined, functions) becomes null.
      return JSON.stringify(record) ?? "null";
    }
    let text = recordTexts.get(record);
    if (text === undefined) {
      text = JSON.stringify(record) ?? "null";
      recordTexts.set(record, text);
    }
    return text;
  }

  // A list the change did not touch is the very same array: its whole text is reused.
  function listText(list: readonly unknown[]): string {
    let text = listTexts.get(list);
    if (text === undefined) {
      text = `[${list.map(recordText).join(",")}]`;
      listTexts.set(list, text);
    }
    return text;
  }

  return (workspace) => {
    const members: string[] = [];
    for (const [key, value] of Object.entries(workspace)) {
      const text = Array.isArray(value) ? listText(value) : JSON.stringify(value);
      if (text !== undefined) {
        members.push(`${JSON.stringify(key)}:${text}`);
      }
    }
    return `{${members.join(",")}}`;
  };
}
