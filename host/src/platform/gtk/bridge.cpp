/*
 * Receives the page's calls by two routes, script messages with reply and requests posted to the
 * UI scheme. Each is accepted only from the attached view showing an own page, and only with the
 * frame key. It then goes to the handler as a BridgeCall, with a callback that answers it. Both
 * routes share the parked replies and the held texts, which page_changed clears. A patched text
 * member is rebuilt only against a text the host still holds; otherwise the page is asked for the
 * whole text.
 */
#include "platform/gtk/bridge.h"

#include <memory>
#include <utility>

#include "common/random_id.h"
#include "platform/bridge_message.h"
#include "platform/bridge_protocol.h"
#include "platform/bridge_reply.h"
#include "platform/gtk/bridge_script.h"
#include "platform/gtk/page_calls.h"
#include "platform/gtk/scheme_response.h"

namespace ivra::platform {
namespace {

// A string member of a script message, with its full length: a NUL inside stays in the text.
std::optional<std::string> string_member(JSCValue* object, const char* name) {
  // The property getter returns a new reference, which is released below whether or not the value
  // is a string.
  JSCValue* value = jsc_value_object_get_property(object, name);
  std::optional<std::string> result;
  if (value != nullptr && jsc_value_is_string(value)) {
    // Taking the bytes with their size keeps an embedded NUL in the text, so decode_message can
    // refuse it; a C string would end at that NUL.
    GBytes* bytes = jsc_value_to_string_as_bytes(value);
    gsize size = 0;
    const auto* data = static_cast<const char*>(g_bytes_get_data(bytes, &size));
    result.emplace(data != nullptr ? data : "", size);
    g_bytes_unref(bytes);
  }
  if (value != nullptr) g_object_unref(value);
  return result;
}

MessageFields message_fields(JSCValue* message) {
  // A message that is not an object leaves every member missing, so decode_message refuses it for
  // lack of a name.
  if (!jsc_value_is_object(message)) return {};
  return MessageFields{string_member(message, "name"),  string_member(message, "args"),
                       string_member(message, "known"), string_member(message, "text"),
                       string_member(message, "patch"), string_member(message, "key")};
}

}  // namespace

// Each Bridge draws a fresh frame key. The injected script embeds it, so only the frame that ran
// that script can present it.
Bridge::Bridge(CallHandler on_call, OwnPage is_own_page, std::string content_policy)
    : on_call_(std::move(on_call)),
      is_own_page_(std::move(is_own_page)),
      content_policy_(std::move(content_policy)),
      frame_key_(random_uuid()) {}

Result<void> Bridge::install(WebKitUserContentManager* content) {
  // The script is injected into the top frame only, at document start, so it captures the key and
  // the handler before any page script runs.
  const std::string source = bridge_script(frame_key_);
  WebKitUserScript* script =
      webkit_user_script_new(source.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                             WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
  webkit_user_content_manager_add_script(content, script);
  webkit_user_script_unref(script);
  const std::string handler(bridge::kHandlerName);
  const std::string signal = "script-message-with-reply-received::" + handler;
  g_signal_connect(content, signal.c_str(), G_CALLBACK(on_message), this);
  if (!webkit_user_content_manager_register_script_message_handler_with_reply(
          content, handler.c_str(), nullptr)) {
    return Result<void>::failure("não foi possível registrar a ponte de comandos.");
  }
  return Result<void>::success();
}

void Bridge::page_changed() {
  // Ids known to the old page mean nothing to the new one, so its parked replies and held texts
  // are dropped.
  parked_.clear();
  shared_.clear();
}

bool Bridge::own_page_calls(WebKitWebView* view) const {
  // Only the attached view counts. After attach(nullptr), no view passes.
  if (view == nullptr || view != view_) return false;
  const char* page = webkit_web_view_get_uri(view_);
  return page != nullptr && is_own_page_(page);
}

// The text a patch is made against: the one the page names, or none when it names no text (the
// patch then holds only new pieces). Nothing when the host no longer holds the named text.
std::optional<PiecedText> Bridge::patch_base(const std::string& known) {
  // An empty id gives an empty base, so a patch made only of new pieces still applies.
  if (known.empty()) return PiecedText{};
  return shared_.held_as(known);
}

void Bridge::serve_call(WebKitURISchemeRequest* request, std::string_view escaped_name,
                        std::string_view query) {
  auto refuse = [&](std::string_view text) {
    respond(request, 200, kPlainText, bytes_of(refusal_text(text)), content_policy_);
  };
  // Only the UI's own pages may call the host.
  if (!own_page_calls(webkit_uri_scheme_request_get_web_view(request))) {
    refuse(bridge::kForeignPageText);
    return;
  }
  SoupMessageHeaders* headers = webkit_uri_scheme_request_get_http_headers(request);
  const std::string key_header(bridge::kFrameKeyHeader);
  const char* key =
      headers != nullptr ? soup_message_headers_get_one(headers, key_header.c_str()) : nullptr;
  auto decoded = decode_posted_call(
      escaped_name, query, key != nullptr ? std::optional<std::string_view>(key) : std::nullopt,
      frame_key_);
  if (!decoded) {
    refuse(decoded.error());
    return;
  }
  // A body declared longer than any call takes is refused before a byte of it is read.
  if (headers != nullptr && soup_message_headers_get_content_length(headers) >
                                static_cast<goffset>(bridge::kLongestText)) {
    refuse(bridge::kTooLongText);
    return;
  }
  auto& call = decoded.value();
  std::optional<PiecedText> base;
  // When the base is gone, the reply is the single character '6' (kWholeTextWanted) and the
  // handler is never called.
  if (call.patched) {
    base = patch_base(call.known);
    if (!base) {
      respond(request, 200, kPlainText, bytes_of(std::string(1, bridge::kWholeTextWanted)),
              content_policy_);
      return;
    }
  }
  // The handler's text reader and the answer callback share the posted call, so it lives until
  // both are done with the request.
  auto posted = std::make_shared<PostedCall>(request, call.known, shared_, content_policy_);
  if (base) posted->set_patch_base(std::move(*base));
  BridgeCall bridge_call{std::move(call.name), std::move(call.args), std::move(call.text_member),
                         [posted] { return posted->read_text(); }};
  on_call_(std::move(bridge_call),
           [posted](BridgeAnswer answer) { posted->answer(std::move(answer)); });
}

gboolean Bridge::on_message(WebKitUserContentManager*, JSCValue* message,
                            WebKitScriptMessageReply* reply, gpointer self) {
  auto* bridge = static_cast<Bridge*>(self);
  // The reply object is made before any check, so each refusal is also answered through it. Every
  // path returns TRUE to mark the message handled.
  auto pending = std::make_shared<MessageCall>(reply, jsc_value_get_context(message),
                                               bridge->parked_, bridge->shared_);
  // Only the UI's own pages may call the host.
  if (!bridge->own_page_calls(bridge->view_)) {
    pending->answer({false, std::string(bridge::kForeignPageText), false});
    return TRUE;
  }
  auto decoded = decode_message(message_fields(message), bridge->frame_key_);
  if (!decoded) {
    pending->answer({false, decoded.error(), false});
    return TRUE;
  }
  auto& call = decoded.value();
  // Kept for the reply, which passes it to the shared store along with a long text result.
  pending->set_page_id(call.known);
  // Without a patch, the call carries no separate text member and no text reader.
  BridgeCall bridge_call{std::move(call.name), std::move(call.args), {}, {}};

  // A long text member may come as a patch against the text both sides hold.
  if (call.patched) {
    auto base = bridge->patch_base(call.known);
    if (!base) {
      pending->ask_for_whole_text();
      return TRUE;
    }
    bridge_call.text_member = std::move(call.text_member);
    // The patch is applied only when the handler reads the text. The base and the patch move into
    // the closure so they outlive this callback.
    bridge_call.read_text = [pending, base = std::move(*base), patch = std::move(*call.patch)] {
      return pending->read_patch(base, patch);
    };
  }
  bridge->on_call_(std::move(bridge_call),
                   [pending](BridgeAnswer answer) { pending->answer(std::move(answer)); });
  return TRUE;
}

}  // namespace ivra::platform
