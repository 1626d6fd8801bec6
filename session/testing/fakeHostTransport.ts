import {
  CALL_PATH,
  INLINE_REPLY,
  LONG_TEXT,
  REPLY,
  REPLY_PATH,
  TEXT_ID_HEADER,
} from "../bridge/protocol";
import type { BridgeMessage, HostTransport } from "../bridge/transport";

type PatchItem = string | [number, number];

/** A posted patch back in its JSON form: the lengths on its first line cut the texts after it. */
function postedPatchItems(body: string): PatchItem[] {
  const cut = body.indexOf("\n");
  let texts = body.slice(cut + 1);
  const items = (JSON.parse(body.slice(0, cut)) as (number | [number, number])[]).map((item) => {
    if (typeof item !== "number") return item;
    const text = texts.slice(0, item);
    texts = texts.slice(item);
    return text;
  });
  if (texts !== "") throw new Error("texts left over in a posted patch");
  return items;
}

/**
 * What a fake command gives: a JSON value (naming a text the host stored itself and now holds,
 * with `holds`), a text given as is, or an error text.
 */
export type FakeAnswer = { json: unknown; holds?: string } | { text: string } | { error: string };

export interface FakeCall {
  name: string;
  args: Record<string, unknown> | null;
  /** how the call came: a message, a message with a patch, or a posted body */
  via: "message" | "patch" | "posted" | "posted patch";
  /** the text of the member sent apart, once rebuilt */
  text?: string;
}

/**
 * The host's end of the bridge in memory, answering as the real host does: it rebuilds long
 * members from posted bodies and patches, holds the last long text under an id, names it
 * instead of sending it back, and parks long message replies for a fetch.
 */
export class FakeHostTransport implements HostTransport {
  readonly calls: FakeCall[] = [];
  readonly messages: BridgeMessage[] = [];
  readonly posted: { path: string; body: string }[] = [];
  private held: { id: string; pieces: string[] } | null = null;
  private parked = new Map<string, string>();
  private nextId = 1;

  constructor(private readonly command: (call: FakeCall) => FakeAnswer) {}

  /** Drops the held text, as the host does when the page reloads. */
  forgetHeldText(): void {
    this.held = null;
  }

  async post(message: BridgeMessage): Promise<unknown> {
    this.messages.push(message);
    await Promise.resolve();
    if (message.patch === undefined) {
      return this.park(this.run(message.name, message.args, null, "message", message.known));
    }
    return this.park(
      this.patched(
        message.name,
        message.args,
        message.text!,
        message.known,
        JSON.parse(message.patch) as PatchItem[],
        "patch",
      ),
    );
  }

  async fetch(path: string, init?: RequestInit): Promise<Response> {
    await Promise.resolve();
    if (path.startsWith(REPLY_PATH)) {
      const id = path.slice(REPLY_PATH.length);
      const reply = this.parked.get(id);
      this.parked.delete(id);
      return reply === undefined
        ? new Response("Não encontrado.", { status: 404 })
        : new Response(reply);
    }
    const url = new URL("ivra://localhost" + path);
    const body = String(init?.body ?? "");
    this.posted.push({ path, body });
    const name = decodeURIComponent(url.pathname.slice(CALL_PATH.length));
    const args = url.searchParams.get("args")!;
    const member = url.searchParams.get("text")!;
    const known = url.searchParams.get("known") ?? "";
    const reply =
      url.searchParams.get("patch") === "1"
        ? this.patched(name, args, member, known, postedPatchItems(body), "posted patch")
        : this.run(name, args, { member, pieces: [body] }, "posted", known);
    if (reply.startsWith(REPLY.textTaken)) {
      const cut = reply.indexOf("\n");
      return new Response(reply.slice(cut + 1), {
        headers: { [TEXT_ID_HEADER]: reply.slice(1, cut) },
      });
    }
    return new Response(reply);
  }

  private patched(
    name: string,
    args: string,
    member: string,
    known: string,
    patch: PatchItem[],
    via: FakeCall["via"],
  ): string {
    const base = known === "" ? [] : this.held?.id === known ? this.held.pieces : null;
    if (base === null) return REPLY.wholeTextWanted;
    const pieces: string[] = [];
    for (const item of patch) {
      if (typeof item === "string") pieces.push(item);
      else pieces.push(...base.slice(item[0], item[0] + item[1]));
    }
    return this.run(name, args, { member, pieces }, via, known);
  }

  private run(
    name: string,
    argsJson: string,
    apart: { member: string; pieces: string[] } | null,
    via: FakeCall["via"],
    known: string,
  ): string {
    const args = JSON.parse(argsJson) as Record<string, unknown> | null;
    const call: FakeCall = { name, args, via };
    let takenId = "";
    if (apart) {
      call.text = apart.pieces.join("");
      takenId = this.hold(apart.pieces);
    }
    this.calls.push(call);
    const reply = this.encode(this.command(call), known);
    return takenId === "" ? reply : `${REPLY.textTaken}${takenId}\n${reply}`;
  }

  private encode(answer: FakeAnswer, known: string): string {
    if ("error" in answer) return REPLY.error + answer.error;
    if ("json" in answer) {
      const result = REPLY.result + JSON.stringify(answer.json);
      if (answer.holds === undefined) return result;
      return `${REPLY.textTaken}${this.hold([answer.holds])}\n${result}`;
    }
    if (answer.text.length < LONG_TEXT) return REPLY.result + JSON.stringify(answer.text);
    if (known !== "" && this.held?.id === known && this.held.pieces.join("") === answer.text) {
      return REPLY.heldText + known;
    }
    return `${REPLY.newText}${this.hold([answer.text])}\n${answer.text}`;
  }

  private hold(pieces: string[]): string {
    this.held = { id: `text-${this.nextId++}`, pieces };
    return this.held.id;
  }

  private park(reply: string): string {
    if (reply.length <= INLINE_REPLY) return reply;
    const id = `reply-${this.nextId++}`;
    this.parked.set(id, reply);
    return REPLY.parked + id;
  }
}
