import { describe, expect, it } from "vitest";
import { readTextFile } from "./textFiles";

const encoder = new TextEncoder();

function file(...parts: (string | number[])[]): Blob {
  return new Blob(parts.map((part) => (typeof part === "string" ? part : new Uint8Array(part))));
}

const bytes = (text: string) => [...encoder.encode(text)];

describe("readTextFile", () => {
  // Long enough to be read in several chunks, with characters of two and four bytes everywhere,
  // so that some of them straddle the chunk ends.
  const long = "ação 😀 ".repeat(40_000);

  it.each([
    ["a plain text", file("{}"), "{}"],
    ["a leading byte-order mark dropped", file([0xef, 0xbb, 0xbf], "{}"), "{}"],
    [
      "only the first of two byte-order marks dropped",
      file([0xef, 0xbb, 0xbf], "\uFEFF{}"),
      "\uFEFF{}",
    ],
    ["a long text of several chunks", file(bytes(long)), long],
    ["a U+FFFD written in the file kept", file("\uFFFD"), "\uFFFD"],
  ])("reads %s", async (_, blob, expected) => {
    await expect(readTextFile(blob)).resolves.toBe(expected);
  });

  it.each([
    ["inside a short text", file("{", [0xff], "}")],
    ["in the last chunk of a long text", file(bytes(long), [0xff], "}")],
    ["cut short at the very end", file(bytes(long), [0xf0, 0x9f])],
  ])("refuses bytes that are not UTF-8 %s", async (_, blob) => {
    await expect(readTextFile(blob)).rejects.toThrow();
  });
});
