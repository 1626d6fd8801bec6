/** Reading chosen files as text and offering generated text as a download. */

const BYTE_ORDER_MARK = "\uFEFF";

export function withoutByteOrderMark(text: string): string {
  return text.startsWith(BYTE_ORDER_MARK) ? text.slice(1) : text;
}

/**
 * The text of a chosen file, without a leading byte-order mark. Bytes that are not UTF-8 make the
 * read fail rather than turn silently into replacement characters inside the learner's data.
 */
export async function readTextFile(file: Blob): Promise<string> {
  const { text, replaced } = await decodedText(file);
  // The decoder writes U+FFFD for bytes that are not UTF-8. The strict decoder, several times slower
  // on large files, runs only then, to tell such bytes from a U+FFFD written in the file itself.
  if (replaced) {
    new TextDecoder("utf-8", { fatal: true }).decode(await file.arrayBuffer());
  }
  return withoutByteOrderMark(text);
}

/**
 * The file decoded as UTF-8 while it is read, chunk by chunk: on a file of megabytes this is
 * quicker than text(), which reads everything before decoding any of it, and than piping the
 * stream through a TextDecoderStream. Each piece is looked at for U+FFFD as it comes, while the
 * next chunk is still being read, rather than the whole text after.
 */
async function decodedText(file: Blob): Promise<{ text: string; replaced: boolean }> {
  if (typeof file.stream !== "function") {
    const text = await file.text();
    return { text, replaced: text.includes("\uFFFD") };
  }
  // The byte-order mark is kept here, so that exactly one is dropped after.
  const decoder = new TextDecoder("utf-8", { ignoreBOM: true });
  const parts: string[] = [];
  let replaced = false;
  const add = (part: string) => {
    parts.push(part);
    replaced ||= part.includes("\uFFFD");
  };
  const reader = file.stream().getReader();
  for (;;) {
    const { done, value } = await reader.read();
    if (done) break;
    add(decoder.decode(value, { stream: true }));
  }
  add(decoder.decode());
  return { text: parts.join(""), replaced };
}

export const JSON_MEDIA_TYPE = "application/json;charset=utf-8";

/** Offers the text as a file download; the temporary address is released right after. */
export function downloadTextFile(text: string, fileName: string, mediaType = JSON_MEDIA_TYPE) {
  const address = URL.createObjectURL(new Blob([text], { type: mediaType }));
  try {
    const link = document.createElement("a");
    link.href = address;
    link.download = fileName;
    link.rel = "noopener";
    document.body.append(link);
    link.click();
    link.remove();
  } finally {
    URL.revokeObjectURL(address);
  }
}
