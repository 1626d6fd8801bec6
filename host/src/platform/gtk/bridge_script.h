#pragma once

namespace ivra::platform {

// Injected at document start into the top frame, before any page script. Defines the frozen
// window.__IVRA_HOST__ = { invoke(name, args) } over the "ivra" script-message handler.
//
// invoke sends { name, args: JSON text } and gives a Promise: resolved with the call's JSON
// result, rejected with the error text as a plain string. The host answers every message with a
// string: "1" + the JSON result, "0" + the error text, or, for a long answer, "2" + the id under
// which the answer waits at ivra://localhost/.ivra-reply/<id>. Non-finite numbers, which JSON
// would turn into null, are sent as objects so that the host refuses them as the wrong type.
inline constexpr const char* kBridgeScript = R"JS((() => {
  "use strict";
  const handler = window.webkit && window.webkit.messageHandlers && window.webkit.messageHandlers.ivra;
  if (!handler) return;
  const post = handler.postMessage.bind(handler);
  const stringify = JSON.stringify;
  const parse = JSON.parse;
  const ResultPromise = Promise;
  const pageFetch = window.fetch.bind(window);
  const keepFinite = (_key, value) =>
    typeof value === "number" && !Number.isFinite(value) ? { notFinite: String(value) } : value;
  const invoke = (name, args) =>
    new ResultPromise((resolve, reject) => {
      let text;
      try {
        text = stringify(args === undefined ? null : args, keepFinite);
      } catch (error) {
        reject("Os argumentos do comando não puderam ser convertidos em JSON.");
        return;
      }
      post({ name: String(name), args: text === undefined ? "null" : text }).then(
        (reply) => {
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
            } else {
              reject("O Ivra deu uma resposta inválida.");
            }
          };
          settle(reply);
        },
        (error) => reject(error && typeof error.message === "string" ? error.message : String(error)),
      );
    });
  Object.defineProperty(window, "__IVRA_HOST__", {
    value: Object.freeze({ invoke }),
    writable: false,
    enumerable: false,
    configurable: false,
  });
})();)JS";

}  // namespace ivra::platform
