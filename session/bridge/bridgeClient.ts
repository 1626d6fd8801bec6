import { holdText, newTextLength, patchOf, postedPatch, type HeldText } from "./heldText";
import { canCheckWellFormed, isPieced, isTextValue, isWellFormed, joinedPieces } from "./pieces";
import {
  CALL_PATH,
  INVALID_ANSWER_TEXT,
  LONG_TEXT,
  MESSAGE_PATCH,
  REPLY,
  REPLY_PATH,
  TEXT_ID_HEADER,
  UNDELIVERED_ANSWER_TEXT,
  UNENCODABLE_ARGUMENTS_TEXT,
  UNSENT_CALL_TEXT,
} from "./protocol";
import type { BridgeMessage, HostTransport, Invoke, InvokeOptions } from "./transport";

type Args = Record<string, unknown>;

/**
 * The page's client of the host's bridge (docs/bridge.md), over the transport the host's script
 * hands over. `invoke(name, args, options)` resolves with the call's result and rejects with the
 * error text as a plain string; every call is answered.
 *
 * A call normally travels as one message. One long member may travel apart: a well-formed
 * string of at least LONG_TEXT is posted as a request body, so that it is neither escaped into
 * JSON nor turned into a message value; a pieced text travels as a patch of the text both sides
 * hold. A long text result comes back held by both sides, so that reading back what the page
 * just sent costs an id, not the text.
 */
export function createBridgeClient(transport: HostTransport): Invoke {
  let held: HeldText | null = null;
  const remember = (id: string, value: unknown) => {
    held = holdText(id, value);
  };

  const post = (message: BridgeMessage): Promise<unknown> =>
    transport.post(message).catch((error: unknown) => {
      throw error instanceof Error || hasMessage(error) ? error.message : String(error);
    });

  // Posts `body` as the text of `member`; the response names the text both sides now hold.
  const postCall = async (
    call: Call,
    body: string,
    base: HeldText | null,
    patched: boolean,
  ): Promise<unknown> => {
    const address =
      CALL_PATH +
      encodeURIComponent(call.name) +
      "?args=" +
      encodeURIComponent(call.rest) +
      "&text=" +
      encodeURIComponent(call.member!) +
      (base === null ? "" : "&known=" + encodeURIComponent(base.id)) +
      (patched ? "&patch=1" : "");
    try {
      const response = await transport.fetch(address, { method: "POST", body });
      const id = response.headers.get(TEXT_ID_HEADER);
      if (response.ok && id) remember(id, call.args[call.member!]);
      return response.ok ? await response.text() : null;
    } catch {
      throw UNSENT_CALL_TEXT;
    }
  };

  // The value an answer stands for; throws the error text.
  const settle = async (answer: unknown, call: Call): Promise<unknown> => {
    if (typeof answer !== "string" || answer.length === 0) throw INVALID_ANSWER_TEXT;
    const code = answer[0];
    const rest = answer.slice(1);
    if (code === REPLY.result) return parseResult(rest);
    if (code === REPLY.error) throw rest;
    if (code === REPLY.parked) return settle(await fetchParked(rest), call);
    const cut = answer.indexOf("\n");
    // The host stored a text itself and holds it: the page holds the stand-in it was given.
    if (code === REPLY.textTaken && cut > 1) {
      if (call.holdAs === null) held = null;
      else remember(answer.slice(1, cut), call.holdAs);
      return settle(answer.slice(cut + 1), call);
    }
    if (code === REPLY.newText && cut > 1) {
      const text = answer.slice(cut + 1);
      remember(answer.slice(1, cut), text);
      return text;
    }
    const sent = call.sent;
    if (code === REPLY.heldText && sent !== null && rest === sent.id) {
      return call.piecedBack || sent.pieces === null ? sent.value : joinedPieces(sent.pieces);
    }
    throw INVALID_ANSWER_TEXT;
  };

  const fetchParked = async (id: string): Promise<string | null> => {
    try {
      const response = await transport.fetch(REPLY_PATH + id);
      return response.ok ? await response.text() : null;
    } catch {
      throw UNDELIVERED_ANSWER_TEXT;
    }
  };

  // Sends a pieced member as a patch of `base` (null: of nothing); when the host no longer
  // holds the base, sends it again against nothing.
  const sendPatch = async (call: Call, base: HeldText | null): Promise<unknown> => {
    const value = call.args[call.member!] as { textPieces: unknown[] };
    const patch = patchOf(value.textPieces, base);
    if (patch === null) {
      // Like a string that is not well-formed, the text then travels inside the arguments.
      return invoke(call.name, { ...call.args, [call.member!]: joinedPieces(value.textPieces) });
    }
    // A patch too long for a message is posted; its posted form is built without escaping the
    // new pieces, which for a whole new document is most of the cost.
    let patchText: string | null = null;
    if (newTextLength(patch) <= MESSAGE_PATCH) {
      try {
        patchText = JSON.stringify(patch);
      } catch {
        throw UNENCODABLE_ARGUMENTS_TEXT;
      }
    }
    const answer =
      patchText === null || patchText.length > MESSAGE_PATCH
        ? await postCall(call, postedPatch(patch), base, true)
        : await post({
            name: call.name,
            args: call.rest,
            known: base === null ? "" : base.id,
            text: call.member!,
            patch: patchText,
          });
    if (answer === REPLY.wholeTextWanted && base !== null) return sendPatch(call, null);
    if (typeof answer === "string" && answer[0] === REPLY.textTaken && answer.indexOf("\n") > 1) {
      const cut = answer.indexOf("\n");
      remember(answer.slice(1, cut), value);
      return settle(answer.slice(cut + 1), call);
    }
    return settle(answer, call);
  };

  // Nothing is awaited before the call is handed to the transport, so calls leave in order.
  const invoke: Invoke = async (name, args, options) => {
    const call = prepareCall(String(name), args, options, held);
    if (call.member === null) {
      const answer = await post({ name: call.name, args: call.rest, known: call.sent?.id ?? "" });
      return settle(answer, call);
    }
    const value = call.args[call.member];
    if (!isPieced(value)) {
      return settle(await postCall(call, value as string, call.sent, false), call);
    }
    return sendPatch(call, call.sent !== null && call.sent.pieces !== null ? call.sent : null);
  };
  return invoke;
}

interface Call {
  name: string;
  args: Args;
  /** the member that travels apart, if any */
  member: string | null;
  /** the other members as JSON */
  rest: string;
  /** the text held when the call was made, when the call may take it back */
  sent: HeldText | null;
  piecedBack: boolean;
  /** the stand-in to hold for a text the host stores itself */
  holdAs: object | null;
}

function prepareCall(
  name: string,
  args: unknown,
  options: InvokeOptions | undefined,
  sent: HeldText | null,
): Call {
  const member = longTextMember(args);
  let rest: unknown = args === undefined ? null : args;
  if (member !== null) {
    const others: Args = {};
    for (const key of Object.keys(args as Args))
      if (key !== member) others[key] = (args as Args)[key];
    rest = others;
  }
  let text: string | undefined;
  try {
    text = JSON.stringify(rest, keepFinite);
  } catch {
    throw UNENCODABLE_ARGUMENTS_TEXT;
  }
  const piecedBack = options !== null && typeof options === "object" && options.piecedText === true;
  const holdAs = options !== null && typeof options === "object" ? options.holdAs : undefined;
  return {
    name,
    args: (args ?? {}) as Args,
    member,
    rest: text === undefined ? "null" : text,
    // A stand-in is named only to a call that takes back objects; others get the text itself.
    sent: sent !== null && (piecedBack || isTextValue(sent.value)) ? sent : null,
    piecedBack,
    holdAs: typeof holdAs === "object" && holdAs !== null ? holdAs : null,
  };
}

/** The member that travels apart: a pieced text, or the longest well-formed long string. */
export function longTextMember(args: unknown): string | null {
  if (args === null || typeof args !== "object" || Array.isArray(args) || !canCheckWellFormed) {
    return null;
  }
  let found: string | null = null;
  let foundLength = 0;
  for (const [key, value] of Object.entries(args)) {
    if (isPieced(value)) return key;
    if (
      typeof value === "string" &&
      value.length >= LONG_TEXT &&
      (found === null || value.length > foundLength) &&
      isWellFormed(value)
    ) {
      found = key;
      foundLength = value.length;
    }
  }
  return found;
}

// Non-finite numbers, which JSON would turn into null, travel as objects so that the host
// refuses them as the wrong type.
function keepFinite(_key: string, value: unknown): unknown {
  return typeof value === "number" && !Number.isFinite(value)
    ? { notFinite: String(value) }
    : value;
}

function parseResult(json: string): unknown {
  try {
    return JSON.parse(json) as unknown;
  } catch {
    throw INVALID_ANSWER_TEXT;
  }
}

function hasMessage(error: unknown): error is { message: string } {
  return (
    error !== null &&
    typeof error === "object" &&
    typeof (error as { message?: unknown }).message === "string"
  );
}
