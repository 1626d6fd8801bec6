#pragma once

namespace ivra::platform {

// Injected at document start into the top frame, before any page script. Defines the frozen
// window.__IVRA_HOST__ = { invoke(name, args) } over the "ivra" script-message handler.
//
// invoke gives a Promise: resolved with the call's result, rejected with the error text as a
// plain string. A call normally travels as the message { name, args: JSON text, known }. A call
// with a long, well-formed text member (a whole document) is posted instead to
// ivra://localhost/.ivra-call/<name>?args=<other members as JSON>&text=<member>&known=<id> with
// that text as the body, so that it is neither escaped into JSON nor turned into a message value;
// the response body is the answer, and its X-Ivra-Text-Id header names the text, which both sides
// now hold. `known` is the id of the long text the page last exchanged with the host.
//
// Every answer is a string: "1" + the JSON result, "0" + the error text, "2" + the id under
// which a long answer waits at ivra://localhost/.ivra-reply/<id>, "3" + id + newline + a long
// text result (now held under that id), or "4" + id when the result is the text the page holds
// under that id. Non-finite numbers, which JSON would turn into null, are sent as objects so
// that the host refuses them as the wrong type.
inline constexpr const char* kBridgeScript = R"JS((() => {
  "use strict";
  const handler = window.webkit && window.webkit.messageHandlers && window.webkit.messageHandlers.ivra;
  if (!handler) return;
  const post = handler.postMessage.bind(handler);
  const stringify = JSON.stringify;
  const parse = JSON.parse;
  const ResultPromise = Promise;
  const pageFetch = window.fetch.bind(window);
  const encode = encodeURIComponent;
  const keysOf = Object.keys;
  const isWellFormed = String.prototype.isWellFormed;
  const LONG_TEXT = 32768;
  let known = null;
  const keepFinite = (_key, value) =>
    typeof value === "number" && !Number.isFinite(value) ? { notFinite: String(value) } : value;
  const longTextMember = (args) => {
    if (args === null || typeof args !== "object" || Array.isArray(args) || !isWellFormed) {
      return null;
    }
    let found = null;
    for (const key of keysOf(args)) {
      const value = args[key];
      if (typeof value === "string" && value.length >= LONG_TEXT &&
          (found === null || value.length > args[found].length) && isWellFormed.call(value)) {
        found = key;
      }
    }
    return found;
  };
  const invoke = (name, args) =>
    new ResultPromise((resolve, reject) => {
      const sent = known;
      const settle = (answer) => {
        if (typeof answer !== "string" || answer.length === 0) {
          reject("O Ivra deu uma resposta inválida.");
        } else if (answer[0] === "1") {
          try {
            resolve(parse(answer.slice(1)));
          } catch {
            reject("O Ivra deu uma resposta inválida.");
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
          known = { id: answer.slice(1, cut), text };
          resolve(text);
        } else if (answer[0] === "4" && sent !== null && answer.slice(1) === sent.id) {
          resolve(sent.text);
        } else {
          reject("O Ivra deu uma resposta inválida.");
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
      if (member === null) {
        post({ name: String(name), args: text, known: sent === null ? "" : sent.id }).then(
          settle,
          (error) => reject(error && typeof error.message === "string" ? error.message : String(error)),
        );
        return;
      }
      const body = args[member];
      const address = "ivra://localhost/.ivra-call/" + encode(String(name)) + "?args=" +
        encode(text) + "&text=" + encode(member) + (sent === null ? "" : "&known=" + encode(sent.id));
      pageFetch(address, { method: "POST", body, cache: "no-store" })
        .then((response) => {
          const id = response.headers.get("X-Ivra-Text-Id");
          if (response.ok && id) known = { id, text: body };
          return response.ok ? response.text() : null;
        })
        .then(settle, () => reject("O Ivra não conseguiu receber a chamada."));
    });
  Object.defineProperty(window, "__IVRA_HOST__", {
    value: Object.freeze({ invoke }),
    writable: false,
    enumerable: false,
    configurable: false,
  });
})();)JS";

}  // namespace ivra::platform
