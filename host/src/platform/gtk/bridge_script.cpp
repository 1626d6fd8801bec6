/*
 * Builds the injected script from two fixed JavaScript halves with the frame key between them. The
 * script captures postMessage and fetch at document start and adds the key to every message and
 * every UI-scheme request. It queues invoke calls until a client connects, and lets connect
 * succeed only once.
 */
#include "platform/gtk/bridge_script.h"

#include "platform/bridge_protocol.h"

namespace ivra::platform {
namespace {

// Without the handler, the script returns at once and __IVRA_HOST__ is never defined.
constexpr std::string_view kBeforeKey = R"JS((() => {
  "use strict";
  const handlers = window.webkit && window.webkit.messageHandlers;
  const handler = handlers && handlers.ivra;
  if (!handler) return;
  const key = ")JS";

// The bound functions and the saved Object helpers keep the originals, so later changes the page
// makes to them do not reach the transport.
constexpr std::string_view kAfterKey = R"JS(";
  const post = handler.postMessage.bind(handler);
  const pageFetch = window.fetch.bind(window);
  const assign = Object.assign;
  const freeze = Object.freeze;
  const transport = freeze({
    post: (message) => post(assign({}, message, { key })),
    fetch: (path, init) =>
      pageFetch("ivra://localhost" + String(path), assign({}, init, {
        cache: "no-store",
        headers: { "X-Ivra-Frame-Key": key },
      })),
  });
  let client = null;
  // Calls made before the page's client connects (the bundle connects as it loads) wait for it,
  // so invoke works from the document's start as it always has.
  const waiting = [];
  const invoke = (name, args, options) =>
    client !== null
      ? client(name, args, options)
      : new Promise((resolve, reject) => {
          waiting.push(() => client(name, args, options).then(resolve, reject));
        });
  const connect = (makeClient) => {
    if (client !== null || typeof makeClient !== "function") return false;
    const made = makeClient(transport);
    if (typeof made !== "function") return false;
    client = made;
    waiting.splice(0).forEach((call) => call());
    return true;
  };
  Object.defineProperty(window, "__IVRA_HOST__", {
    value: freeze({ invoke, connect }),
    writable: false,
    enumerable: false,
    configurable: false,
  });
})();)JS";

}  // namespace

std::string bridge_script(std::string_view frame_key) {
  // The script spells the handler name and the header out literally; these asserts tie those
  // spellings to the protocol constants.
  static_assert(bridge::kFrameKeyHeader == "X-Ivra-Frame-Key");
  static_assert(bridge::kHandlerName == "ivra");
  std::string script(kBeforeKey);
  script.append(frame_key).append(kAfterKey);
  return script;
}

}  // namespace ivra::platform
