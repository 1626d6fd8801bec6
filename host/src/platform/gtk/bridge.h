#pragma once

#include <webkit2/webkit2.h>

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "common/result.h"
#include "platform/bridge_call.h"
#include "platform/parked_replies.h"
#include "platform/shared_text.h"
#include "platform/text_patch.h"

namespace ivra::platform {

// The host's end of the page's bridge (docs/bridge.md): the injected script, the script messages
// and the calls posted to the UI scheme, the parked replies and the long text both sides hold.
// Main thread, except where a method says otherwise.
class Bridge {
 public:
  using CallHandler = std::function<void(BridgeCall call, BridgeReply reply)>;
  using OwnPage = std::function<bool(const std::string& address)>;

  Bridge(CallHandler on_call, OwnPage is_own_page, std::string content_policy);

  // Adds the script and the message handler to the web view's content manager.
  Result<void> install(WebKitUserContentManager* content);
  // The one view whose main frame may call; nullptr once it is gone.
  void attach(WebKitWebView* view) { view_ = view; }

  // A request to ivra://localhost/.ivra-call/<escaped_name>?<query>.
  void serve_call(WebKitURISchemeRequest* request, std::string_view escaped_name,
                  std::string_view query);
  // The reply parked under `id`, once.
  std::optional<std::string> take_parked(const std::string& id) { return parked_.take(id); }
  // A new page holds no text and fetches none of the old page's replies.
  void page_changed();

 private:
  static gboolean on_message(WebKitUserContentManager*, JSCValue* message,
                             WebKitScriptMessageReply* reply, gpointer self);
  bool own_page_calls(WebKitWebView* view) const;
  std::optional<PiecedText> patch_base(const std::string& known);

  CallHandler on_call_;
  OwnPage is_own_page_;
  std::string content_policy_;
  std::string frame_key_;
  WebKitWebView* view_ = nullptr;
  ParkedReplies parked_;
  SharedText shared_;
};

}  // namespace ivra::platform
