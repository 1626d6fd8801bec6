/*
 * Holds, under one mutex, the single text and the random id last shared with the page. Each new
 * text from either side replaces both.
 */
#include "platform/shared_text.h"

#include <utility>

#include "common/random_id.h"
#include "platform/bridge_protocol.h"
#include "platform/utf8_text.h"

namespace ivra::platform {

std::string SharedText::reply_for(std::string text, const std::string& page_id) {
  std::lock_guard lock(mutex_);
  // The text held is valid UTF-8, so an equal one needs no check.
  if (!page_id.empty() && page_id == id_ && text_.text && *text_.text == text)
    return bridge::kHeldText + id_;
  text = valid_utf8(std::move(text));
  id_ = random_uuid();
  std::string message;
  // The 2 covers the kNewText marker and the newline. The reply reads marker, id, newline, text.
  message.reserve(text.size() + id_.size() + 2);
  message.append(1, bridge::kNewText).append(id_).append("\n").append(text);
  text_ = whole_text(std::make_shared<const std::string>(std::move(text)));
  return message;
}

std::string SharedText::remember(PiecedText text) {
  std::lock_guard lock(mutex_);
  id_ = random_uuid();
  text_ = std::move(text);
  return id_;
}

std::optional<PiecedText> SharedText::held_as(const std::string& id) {
  std::lock_guard lock(mutex_);
  if (id.empty() || id != id_ || !text_.text) return std::nullopt;
  return text_;
}

void SharedText::clear() {
  std::lock_guard lock(mutex_);
  id_.clear();
  text_ = {};
}

}  // namespace ivra::platform
