/*
 * Carries one page request from arrival to answer, for the two ways the page calls the host: a
 * script message (MessageCall) and a POST to the UI scheme (PostedCall). Each keeps a reference to
 * its WebKit object, may build a text on a worker thread and record it in SharedText, and is
 * answered at most once. Answering hands that reference to a closure posted with on_main_thread,
 * which returns the reply there and drops it. A call destroyed before it is answered answers with
 * the interrupted reply.
 */
#include "platform/gtk/page_calls.h"

#include <utility>

#include "platform/bridge_protocol.h"
#include "platform/bridge_reply.h"
#include "platform/gtk/main_thread.h"
#include "platform/gtk/request_body.h"
#include "platform/gtk/scheme_response.h"

namespace ivra::platform {
namespace {

// The answer the destructors send when a call is dropped without one.
const BridgeAnswer kInterrupted{false, std::string(bridge::kInterruptedText), false};

// Remembers a text that the page sent, when it could be read, as the one both sides hold; `id`
// becomes the id the reply tells the page.
ReadText share_text(SharedText& shared, std::optional<PiecedText> text, std::string& id) {
  // No text means the patch or body could not become a text; no id is recorded then.
  if (!text) return ReadText::failure(std::string(bridge::kUnreadableText));
  auto result = text->text;
  // `result` was copied first because the PiecedText moves into SharedText here; both point to the
  // same string.
  id = shared.remember(std::move(*text));
  return ReadText::success(std::move(result));
}

}  // namespace

// Takes its own references to the reply and the script context; send drops both on the main
// thread.
MessageCall::MessageCall(WebKitScriptMessageReply* reply, JSCContext* context,
                         ParkedReplies& parked, SharedText& shared)
    : reply_(webkit_script_message_reply_ref(reply)),
      context_(JSC_CONTEXT(g_object_ref(context))),
      parked_(parked),
      shared_(shared) {}

MessageCall::~MessageCall() {
  // Has no effect once the call was answered or asked for the whole text, since reply_ is then
  // null.
  answer(kInterrupted);
}

ReadText MessageCall::read_patch(const PiecedText& base, const std::string& patch) {
  // The new text's id goes into text_id_, which answer later attaches to the reply.
  return share_text(shared_, apply_text_patch(base, patch, bridge::kLongestText), text_id_);
}

void MessageCall::answer(BridgeAnswer answer) {
  // A second answer, or one after ask_for_whole_text, is dropped.
  if (reply_ == nullptr) return;
  std::string message = reply_text(std::move(answer), page_id_, shared_);
  // When a text was recorded, the reply is marked as having taken it under its id.
  if (!text_id_.empty()) message = with_text_taken(text_id_, std::move(message));
  send(std::move(message));
}

void MessageCall::ask_for_whole_text() {
  // A one-character message; it uses up the reply, so no answer can follow.
  send(std::string(1, bridge::kWholeTextWanted));
}

void MessageCall::send(std::string message) {
  if (reply_ == nullptr) return;
  // Clearing both pointers here marks the call answered on the calling thread, before the posted
  // closure runs.
  auto* reply = std::exchange(reply_, nullptr);
  auto* context = std::exchange(context_, nullptr);
  // `parked` is captured by reference, so the ParkedReplies must outlive the posted work.
  on_main_thread([reply, context, &parked = parked_, message = std::move(message)]() mutable {
    // The page receives what ParkedReplies::message_for returns for the message.
    message = parked.message_for(std::move(message));
    JSCValue* value = jsc_value_new_string(context, message.c_str());
    webkit_script_message_reply_return_value(reply, value);
    g_object_unref(value);
    // The references the constructor took are dropped only after the value is returned.
    webkit_script_message_reply_unref(reply);
    g_object_unref(context);
  });
}

// The request gets a reference; the body stream is kept until the destructor releases it on the
// main thread.
PostedCall::PostedCall(WebKitURISchemeRequest* request, std::string page_id, SharedText& shared,
                       std::string content_policy)
    : request_(WEBKIT_URI_SCHEME_REQUEST(g_object_ref(request))),
      body_(webkit_uri_scheme_request_get_http_body(request)),
      page_id_(std::move(page_id)),
      shared_(shared),
      content_policy_(std::move(content_policy)) {}

PostedCall::~PostedCall() {
  // Answers first, then drops the body stream on the main thread like the other WebKit objects.
  answer(kInterrupted);
  if (body_ != nullptr) {
    on_main_thread([body = body_] { g_object_unref(body); });
  }
}

ReadText PostedCall::read_text() {
  // The body is read whole, capped at the bridge's longest text, before any patch is applied.
  auto body = read_bounded_body(body_, bridge::kLongestText);
  // A failed read is returned as is, with no id recorded.
  if (!body) return body;
  // With a patch base the body is a patch to apply to it; without one the body is the whole text.
  return share_text(shared_,
                    patch_base_
                        ? apply_posted_patch(*patch_base_, *body.value(), bridge::kLongestText)
                        : std::optional(whole_text(body.value())),
                    text_id_);
}

void PostedCall::answer(BridgeAnswer answer) {
  // Answered at most once; later calls, the destructor's included, stop here.
  if (request_ == nullptr) return;
  auto* request = std::exchange(request_, nullptr);
  // The closure gets its own copies of everything, since this call may be destroyed before it
  // runs; the reply text is built now, on the calling thread.
  on_main_thread([request, policy = content_policy_, text_id = text_id_,
                  message = reply_text(std::move(answer), page_id_, shared_)]() mutable {
    // Every answer goes out as status 200 plain text; success or refusal is carried in the reply
    // text.
    respond(request, 200, kPlainText, bytes_of(std::move(message)), policy, text_id);
    g_object_unref(request);
  });
}

}  // namespace ivra::platform
