#pragma once

namespace ivra::platform {

// Injected at document start into the top frame, before any page script. Defines the frozen
// window.__IVRA_HOST__ = { invoke(name, args, options) } over the "ivra" script-message handler.
//
// invoke gives a Promise: resolved with the call's result, rejected with the error text as a
// plain string. A call normally travels as the message { name, args: JSON text, known }.
//
// Long texts. One member of the arguments may be a long text: a well-formed string of at least
// 32 KiB, or a pieced text { textPieces: [{ text }, ...] } whose pieces, joined, are the text.
// `known` is the id of the long text that the page and the host both hold (the last one either
// sent); the bridge keeps the value the page gave or got for it.
//  - A string is posted to ivra://localhost/.ivra-call/<name>?args=<other members as JSON>
//    &text=<member>&known=<id> with the text as the body, so that it is neither escaped into JSON
//    nor turned into a message value.
//  - A pieced text travels as a patch: a JSON array whose strings are new pieces and whose
//    [first, count] pairs repeat pieces of the known text, when that is a pieced text too and
//    the page kept the piece objects it did not change. A short patch rides in the message as
//    { ..., text: <member>, patch }; a long one is posted like a string, with &patch=1. The
//    host answers "6" when it no longer holds the known text; the patch is then sent again
//    without references to it.
// The reply to a posted call names the text it sent in its X-Ivra-Text-Id header; a message
// reply does so with the prefix "5" + id + newline before the answer.
//
// Every answer is a string: "1" + the JSON result, "0" + the error text, "2" + the id under
// which a long answer waits at ivra://localhost/.ivra-reply/<id>, "3" + id + newline + a long
// text result (now held under that id), or "4" + id when the result is the text the page holds
// under that id. That resolves with the value the page holds: a pieced text comes back joined,
// or as the very object the page sent when options.piecedText is true. Non-finite
// numbers, which JSON would turn into null, are sent as objects so that the host refuses them as
// the wrong type.
inline constexpr const char* kBridgeScript = R"JS((() => {
  "use strict";
  const handler = window.webkit && window.webkit.messageHandlers && window.webkit.messageHandlers.ivra;
  if (!handler) return;
  const post = handler.postMessage.bind(handler);
  const stringify = JSON.stringify;
  const parse = JSON.parse;
  const ResultPromise = Promise;
  const PieceIndex = Map;
  const pageFetch = window.fetch.bind(window);
  const encode = encodeURIComponent;
  const keysOf = Object.keys;
  const isArray = Array.isArray;
  const isWellFormed = String.prototype.isWellFormed;
  const LONG_TEXT = 32768;
  const MESSAGE_PATCH = 16384;
  const INVALID_ANSWER = "O Ivra deu uma resposta inválida.";
  // The long text both sides hold: its id, the value the page gave or got, and for a pieced text
  // a copy of its piece list with an index from piece to position, made when first needed.
  let known = null;
  const remember = (id, value) => {
    let pieces = null;
    if (isPieced(value)) {
      pieces = [];
      for (let i = 0; i < value.textPieces.length; i++) pieces[i] = value.textPieces[i];
    }
    known = { id, value, pieces, index: null };
  };
  const keepFinite = (_key, value) =>
    typeof value === "number" && !Number.isFinite(value) ? { notFinite: String(value) } : value;
  const isPieced = (value) =>
    value !== null && typeof value === "object" && isArray(value.textPieces);
  const joined = (pieces) => {
    let text = "";
    for (let i = 0; i < pieces.length; i++) {
      const piece = pieces[i];
      text += piece !== null && typeof piece === "object" ? String(piece.text) : String(piece);
    }
    return text;
  };
  const longTextMember = (args) => {
    if (args === null || typeof args !== "object" || isArray(args) || !isWellFormed) {
      return null;
    }
    let found = null;
    for (const key of keysOf(args)) {
      const value = args[key];
      if (isPieced(value)) return key;
      if (typeof value === "string" && value.length >= LONG_TEXT &&
          (found === null || value.length > args[found].length) && isWellFormed.call(value)) {
        found = key;
      }
    }
    return found;
  };
  // The patch that builds `pieces` from the pieces of `base` (null: from nothing), or null when
  // a new piece is not a well-formed string.
  const patchOf = (pieces, base) => {
    if (base !== null && base.index === null) {
      base.index = new PieceIndex();
      for (let i = base.pieces.length - 1; i >= 0; i--) base.index.set(base.pieces[i], i);
    }
    const patch = [];
    let first = -1;
    let count = 0;
    for (let i = 0; i < pieces.length; i++) {
      const piece = pieces[i];
      const at = base === null ? undefined : base.index.get(piece);
      if (at !== undefined && count > 0 && at === first + count) {
        count += 1;
        continue;
      }
      if (count > 0) patch[patch.length] = [first, count];
      count = 0;
      if (at !== undefined) {
        first = at;
        count = 1;
      } else if (piece !== null && typeof piece === "object" && typeof piece.text === "string" &&
                 isWellFormed.call(piece.text)) {
        patch[patch.length] = piece.text;
      } else {
        return null;
      }
    }
    if (count > 0) patch[patch.length] = [first, count];
    return patch;
  };
  const invoke = (name, args, options) =>
    new ResultPromise((resolve, reject) => {
      const sent = known;
      const piecedBack =
        options !== null && typeof options === "object" && options.piecedText === true;
      const settle = (answer) => {
        if (typeof answer !== "string" || answer.length === 0) {
          reject(INVALID_ANSWER);
        } else if (answer[0] === "1") {
          try {
            resolve(parse(answer.slice(1)));
          } catch {
            reject(INVALID_ANSWER);
          }
        } else if (answer[0] === "0") {
          reject(answer.slice(1));
        } else if (answer[0] === "2") {
          pageFetch("ivra://localhost/.ivra-reply/" + answer.slice(1), { cache: "no-store" })
            .then((response) => (response.ok ? response.text() : null))
            .then(settle, () => reject("O Ivra não conseguiu entregar a resposta."));
        } else if (answer[0] === "3" && answer.indexOf("\n") > 1) {
          const cut = answer.indexOf("\n");
          const text = answer.slice(cut + 1);
          remember(answer.slice(1, cut), text);
          resolve(text);
        } else if (answer[0] === "4" && sent !== null && answer.slice(1) === sent.id) {
          resolve(piecedBack || sent.pieces === null ? sent.value : joined(sent.pieces));
        } else {
          reject(INVALID_ANSWER);
        }
      };
      const member = longTextMember(args);
      let text;
      try {
        let rest = args === undefined ? null : args;
        if (member !== null) {
          rest = {};
          for (const key of keysOf(args)) if (key !== member) rest[key] = args[key];
        }
        text = stringify(rest, keepFinite);
      } catch (error) {
        reject("Os argumentos do comando não puderam ser convertidos em JSON.");
        return;
      }
      if (text === undefined) text = "null";
      const refuse = (error) =>
        reject(error && typeof error.message === "string" ? error.message : String(error));
      if (member === null) {
        post({ name: String(name), args: text, known: sent === null ? "" : sent.id }).then(
          settle,
          refuse,
        );
        return;
      }
      const value = args[member];
      const postCall = (body, base, patched) => {
        const address = "ivra://localhost/.ivra-call/" + encode(String(name)) +
          "?args=" + encode(text) + "&text=" + encode(member) +
          (base === null ? "" : "&known=" + encode(base.id)) + (patched ? "&patch=1" : "");
        return pageFetch(address, { method: "POST", body, cache: "no-store" })
          .then((response) => {
            const id = response.headers.get("X-Ivra-Text-Id");
            if (response.ok && id) remember(id, value);
            return response.ok ? response.text() : null;
          })
          .catch(() => {
            throw "O Ivra não conseguiu receber a chamada.";
          });
      };
      if (!isPieced(value)) {
        postCall(value, sent, false).then(settle, reject);
        return;
      }
      const sendPatch = (base) => {
        let patch;
        let patchText;
        try {
          patch = patchOf(value.textPieces, base);
          if (patch === null) {
            // Like a string that is not well-formed, the text then travels inside the arguments.
            const whole = {};
            for (const key of keysOf(args)) {
              whole[key] = key === member ? joined(value.textPieces) : args[key];
            }
            invoke(name, whole).then(resolve, reject);
            return;
          }
          patchText = stringify(patch);
        } catch {
          reject("Os argumentos do comando não puderam ser convertidos em JSON.");
          return;
        }
        const answered = (answer) => {
          if (answer === "6" && base !== null) {
            sendPatch(null);
          } else if (typeof answer === "string" && answer[0] === "5" && answer.indexOf("\n") > 1) {
            const cut = answer.indexOf("\n");
            remember(answer.slice(1, cut), value);
            settle(answer.slice(cut + 1));
          } else {
            settle(answer);
          }
        };
        if (patchText.length > MESSAGE_PATCH) {
          postCall(patchText, base, true).then(answered, reject);
          return;
        }
        post({
          name: String(name),
          args: text,
          known: base === null ? "" : base.id,
          text: member,
          patch: patchText,
        }).then(answered, refuse);
      };
      sendPatch(sent !== null && sent.pieces !== null ? sent : null);
    });
  Object.defineProperty(window, "__IVRA_HOST__", {
    value: Object.freeze({ invoke }),
    writable: false,
    enumerable: false,
    configurable: false,
  });
})();)JS";

}  // namespace ivra::platform
