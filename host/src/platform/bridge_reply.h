#pragma once

#include <string>
#include <string_view>

#include "platform/bridge_call.h"
#include "platform/shared_text.h"

namespace ivra::platform {

// The reply as the page reads it, always valid UTF-8: the result as JSON, the error text, or
// for a long text result the text now held or the id of the one the page holds (`page_id`).
// An answer with a held text becomes the text held, and the reply names it as a patch's would.
// Built on the worker thread, so large documents are not copied on the main thread.
std::string reply_text(BridgeAnswer answer, const std::string& page_id, SharedText& shared);

// The reply to a message whose patch built a text now held under `text_id`.
std::string with_text_taken(const std::string& text_id, std::string reply);

// A refusal of the bridge itself.
std::string refusal_text(std::string_view text);

}  // namespace ivra::platform
