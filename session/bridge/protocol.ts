/**
 * The page's half of the bridge protocol between the page and the desktop host. docs/bridge.md
 * describes it; host/src/platform/bridge_protocol.h names the same values for the host, and
 * protocol.test.ts checks that both agree.
 */

/** The first character of every answer says what follows. */
export const REPLY = {
  /** + the result as JSON */
  result: "1",
  /** + the error text */
  error: "0",
  /** + the id under which the answer waits at REPLY_PATH */
  parked: "2",
  /** + id + newline + a long text result, now held by both sides under that id */
  newText: "3",
  /** + id: the result is the text the page holds under that id */
  heldText: "4",
  /** + id + newline + the answer: the text the patch built is now held under that id */
  textTaken: "5",
  /** the patch's base is no longer held: send the patch again against nothing */
  wholeTextWanted: "6",
} as const;

/** Text members at least this long travel apart from the JSON arguments. */
export const LONG_TEXT = 32 * 1024;
/** A patch longer than this is posted rather than carried in the message. */
export const MESSAGE_PATCH = 16 * 1024;
/** The host parks message replies longer than this; the page fetches them. */
export const INLINE_REPLY = 64 * 1024;
/** The host refuses a posted body or a patched text longer than this. */
export const LONGEST_TEXT = 64 * 1024 * 1024;

/** Paths of the UI scheme: posted calls and parked replies. */
export const CALL_PATH = "/.ivra-call/";
export const REPLY_PATH = "/.ivra-reply/";
/** The response header of a posted call that names the text the page sent. */
export const TEXT_ID_HEADER = "X-Ivra-Text-Id";
/** The request header, and message member, carrying the main frame's key (added by the host's script). */
export const FRAME_KEY_HEADER = "X-Ivra-Frame-Key";
/** The script-message handler the host registers. */
export const HANDLER_NAME = "ivra";

/** The page side's own refusals. */
export const INVALID_ANSWER_TEXT = "O Ivra deu uma resposta inválida.";
export const UNDELIVERED_ANSWER_TEXT = "O Ivra não conseguiu entregar a resposta.";
export const UNSENT_CALL_TEXT = "O Ivra não conseguiu receber a chamada.";
export const UNENCODABLE_ARGUMENTS_TEXT =
  "Os argumentos do comando não puderam ser convertidos em JSON.";
