/*
 * Turns a worker's answer into the tagged string the page reads: '1' plus JSON or text, '0' plus
 * an error text, or, for a long text result, a reply the shared text store builds; with_text_taken
 * puts '5', the held id and a newline before another reply.
 */
#include "platform/bridge_reply.h"

#include <nlohmann/json.hpp>
#include <utility>

#include "platform/bridge_protocol.h"
#include "platform/utf8_text.h"

namespace ivra::platform {

std::string reply_text(BridgeAnswer answer, const std::string& page_id, SharedText& shared) {
  if (answer.ok && answer.held_text) {
    const std::string id = shared.remember(whole_text(std::move(answer.held_text)));
    return with_text_taken(id, bridge::kResult + valid_utf8(std::move(answer.text)));
  }
  if (answer.ok && answer.plain_text) {
    // From 32 KiB (kLongText) up, a plain text result goes to the shared store, which builds the
    // reply with the page's held id, instead of being written out as JSON.
    if (answer.text.size() >= bridge::kLongText) {
      return shared.reply_for(std::move(answer.text), page_id);
    }
    return bridge::kResult + nlohmann::json(std::move(answer.text))
                                 .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  }
  return (answer.ok ? bridge::kResult : bridge::kError) + valid_utf8(std::move(answer.text));
}

std::string with_text_taken(const std::string& text_id, std::string reply) {
  std::string message;
  message.reserve(text_id.size() + reply.size() + 2);
  message.append(1, bridge::kTextTaken).append(text_id).append("\n").append(reply);
  return message;
}

std::string refusal_text(std::string_view text) {
  return bridge::kError + std::string(text);
}

}  // namespace ivra::platform
