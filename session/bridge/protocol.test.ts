import { readFileSync } from "node:fs";
import { fileURLToPath } from "node:url";
import { describe, expect, it } from "vitest";
import * as protocol from "./protocol";

const hostHeader = readFileSync(
  fileURLToPath(new URL("../../host/src/platform/bridge_protocol.h", import.meta.url)),
  "utf8",
);

/** The value of `inline constexpr <type> <name> = <value>;` in the host's header. */
function hostConstant(name: string): string | number {
  const found = new RegExp(`constexpr [\\w:]+ ${name} = ([^;]+);`).exec(hostHeader);
  if (!found) throw new Error(`${name} is not in bridge_protocol.h`);
  const value = found[1].trim();
  if (value.startsWith('"') || value.startsWith("'")) return value.slice(1, -1);
  return value.split("*").reduce((product, factor) => product * Number(factor.trim()), 1);
}

describe("bridge protocol", () => {
  it("names the same reply codes, limits, paths and headers as the host", () => {
    const pairs: [unknown, string][] = [
      [protocol.REPLY.result, "kResult"],
      [protocol.REPLY.error, "kError"],
      [protocol.REPLY.parked, "kParked"],
      [protocol.REPLY.newText, "kNewText"],
      [protocol.REPLY.heldText, "kHeldText"],
      [protocol.REPLY.textTaken, "kTextTaken"],
      [protocol.REPLY.wholeTextWanted, "kWholeTextWanted"],
      [protocol.LONG_TEXT, "kLongText"],
      [protocol.MESSAGE_PATCH, "kMessagePatch"],
      [protocol.INLINE_REPLY, "kInlineReply"],
      [protocol.LONGEST_TEXT, "kLongestText"],
      [protocol.CALL_PATH, "kCallPath"],
      [protocol.REPLY_PATH, "kReplyPath"],
      [protocol.TEXT_ID_HEADER, "kTextIdHeader"],
      [protocol.FRAME_KEY_HEADER, "kFrameKeyHeader"],
      [protocol.HANDLER_NAME, "kHandlerName"],
    ];
    for (const [page, host] of pairs) expect(page, host).toBe(hostConstant(host));
    expect(new Set(Object.values(protocol.REPLY)).size).toBe(Object.keys(protocol.REPLY).length);
  });
});
