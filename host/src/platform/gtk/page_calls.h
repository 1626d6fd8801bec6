#pragma once

#include <webkit2/webkit2.h>

#include <memory>
#include <optional>
#include <string>

#include "common/result.h"
#include "platform/bridge_call.h"
#include "platform/parked_replies.h"
#include "platform/shared_text.h"
#include "platform/text_patch.h"

namespace ivra::platform {

using ReadText = Result<std::shared_ptr<const std::string>>;

// One page message waiting for its answer. The WebKit objects are released on the main thread.
class MessageCall {
 public:
  MessageCall(WebKitScriptMessageReply* reply, JSCContext* context, ParkedReplies& parked,
              SharedText& shared);
  MessageCall(const MessageCall&) = delete;
  MessageCall& operator=(const MessageCall&) = delete;
  ~MessageCall();

  void set_page_id(std::string id) { page_id_ = std::move(id); }

  // Builds the text that the message's patch describes against `base`, on a worker thread; the
  // page and the host then both hold it, and the reply tells the page its id.
  ReadText read_patch(const PiecedText& base, const std::string& patch);

  void answer(BridgeAnswer answer);

  // The patch was made against a text the host no longer holds: the page sends the whole text.
  void ask_for_whole_text();

 private:
  void send(std::string message);

  WebKitScriptMessageReply* reply_;
  JSCContext* context_;
  ParkedReplies& parked_;
  SharedText& shared_;
  std::string page_id_;
  std::string text_id_;
};

// A call that the page posted to ivra://localhost/.ivra-call/<name>, with a long text member as
// the request body: the text reaches the host as sent, without being escaped into JSON or turned
// into a script value on the main thread. Answered with the reply as the response body.
class PostedCall {
 public:
  PostedCall(WebKitURISchemeRequest* request, std::string page_id, SharedText& shared,
             std::string content_policy);
  PostedCall(const PostedCall&) = delete;
  PostedCall& operator=(const PostedCall&) = delete;
  ~PostedCall();

  // With a base, the body is a patch against it rather than the text itself.
  void set_patch_base(PiecedText base) { patch_base_ = std::move(base); }

  // Reads the request body, on a worker thread; the page and the host then both hold the text.
  ReadText read_text();

  void answer(BridgeAnswer answer);

 private:
  WebKitURISchemeRequest* request_;
  GInputStream* body_;
  std::string page_id_;
  SharedText& shared_;
  std::string content_policy_;
  std::optional<PiecedText> patch_base_;
  std::string text_id_;
};

}  // namespace ivra::platform
