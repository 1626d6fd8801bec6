#pragma once

namespace ivra::platform {

// Injected at document start into the top frame, before any page script. Defines the frozen
// window.__IVRA_HOST__ = { invoke(name, args) } over the "ivra" script-message handler.
//
// invoke sends { name, args: JSON text } and gives a Promise: resolved with the call's JSON
// result, rejected with the error text as a plain string. The host answers every message with a
// string: "1" + the JSON result, or "0" + the error text. Non-finite numbers, which JSON would
// turn into null, are sent as objects so that the host refuses them as the wrong type.
inline constexpr const char* kBridgeScript = R"JS((() => {
  "use strict";
  const handler = window.webkit && window.webkit.messageHandlers && window.webkit.messageHandlers.ivra;
  if (!handler) return;
  const post = handler.postMessage.bind(handler);
  const stringify = JSON.stringify;
  const parse = JSON.parse;
  const ResultPromise = Promise;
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
          if (typeof reply !== "string" || reply.length === 0) {
            reject("O Ivra deu uma resposta inválida.");
          } else if (reply[0] === "1") {
            resolve(parse(reply.slice(1)));
          } else {
            reject(reply.slice(1));
          }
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
