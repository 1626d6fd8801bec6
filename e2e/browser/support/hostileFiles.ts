import { mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";

/** A folder for files the test writes and hands to a file chooser; removed by `remove`. */
export interface FileFolder {
  write(name: string, content: string | Uint8Array): string;
  remove(): void;
}

export function fileFolder(): FileFolder {
  const root = mkdtempSync(join(tmpdir(), "ivra-files-"));
  return {
    write(name, content) {
      const path = join(root, name);
      writeFileSync(path, content);
      return path;
    },
    remove: () => rmSync(root, { recursive: true, force: true }),
  };
}

/** JSON arrays nested `levels` deep, built without recursion. */
export function deeplyNested(levels: number): string {
  return "[".repeat(levels) + "]".repeat(levels);
}

/** A text of about `megabytes` MB made of one repeated character. */
export function bigString(megabytes: number): string {
  return "a".repeat(Math.round(megabytes * 1_000_000));
}

/** Bytes that are not UTF-8 inside otherwise plain JSON. */
export function invalidUtf8(before: string, after: string): Uint8Array {
  const encoder = new TextEncoder();
  return new Uint8Array([...encoder.encode(before), 0xc3, 0x28, 0xff, ...encoder.encode(after)]);
}

export const BYTE_ORDER_MARK = "\uFEFF";
