#include "platform/shared_text.h"

#include <array>
#include <cstdint>
#include <random>
#include <utility>

#include "platform/bridge_protocol.h"
#include "platform/utf8_text.h"

namespace ivra::platform {

// A random version-4 UUID in lower case.
std::string new_text_id() {
  thread_local std::random_device source;
  std::array<std::uint8_t, 16> bytes{};
  for (std::size_t i = 0; i < bytes.size(); i += 4) {
    const auto word = static_cast<std::uint32_t>(source());
    for (std::size_t j = 0; j < 4; ++j) bytes[i + j] = static_cast<std::uint8_t>(word >> (8 * j));
  }
  bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0F) | 0x40);
  bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3F) | 0x80);
  constexpr char kDigits[] = "0123456789abcdef";
  std::string id;
  id.reserve(36);
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (i == 4 || i == 6 || i == 8 || i == 10) id.push_back('-');
    id.push_back(kDigits[bytes[i] >> 4]);
    id.push_back(kDigits[bytes[i] & 0x0F]);
  }
  return id;
}

std::string SharedText::reply_for(std::string text, const std::string& page_id) {
  std::lock_guard lock(mutex_);
  // The text held is valid UTF-8, so an equal one needs no check.
  if (!page_id.empty() && page_id == id_ && text_.text && *text_.text == text)
    return bridge::kHeldText + id_;
  text = valid_utf8(std::move(text));
  id_ = new_text_id();
  std::string message;
  message.reserve(text.size() + id_.size() + 2);
  message.append(1, bridge::kNewText).append(id_).append("\n").append(text);
  text_ = whole_text(std::make_shared<const std::string>(std::move(text)));
  return message;
}

std::string SharedText::remember(PiecedText text) {
  std::lock_guard lock(mutex_);
  id_ = new_text_id();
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
