/*
 * Holds one text and its random id, known to both page and host, under one mutex: reply_for stores
 * a reply's text, remember stores a text the page sent, held_as returns the text only for the
 * current id, and clear forgets both. Each stored text gets a new id.
 */
#include "platform/gtk/shared_text.h"

#include <glib.h>

#include <utility>

namespace ivra::platform {

std::string valid_utf8(std::string text) {
  // Invalid UTF-8 is replaced by the repaired copy g_utf8_make_valid returns.
  if (g_utf8_validate(text.data(), static_cast<gssize>(text.size()), nullptr)) return text;
  gchar* valid = g_utf8_make_valid(text.data(), static_cast<gssize>(text.size()));
  std::string result(valid);
  g_free(valid);
  return result;
}

std::string new_text_id() {
  gchar* id = g_uuid_string_random();
  std::string key(id);
  g_free(id);
  return key;
}

std::string SharedText::reply_for(std::string text, const std::string& page_id) {
  std::lock_guard lock(mutex_);
  // The text held is valid UTF-8, so an equal one needs no check.
  if (!page_id.empty() && page_id == id_ && text_.text && *text_.text == text) return "4" + id_;
  text = valid_utf8(std::move(text));
  id_ = new_text_id();
  std::string message;
  message.reserve(text.size() + id_.size() + 2);
  // Otherwise the reply is "3", the new id, a newline and the text; reserving first avoids
  // regrowing a large text.
  message.append("3").append(id_).append("\n").append(text);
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
  // An empty or stale id, or no held text, yields nothing.
  if (id.empty() || id != id_ || !text_.text) return std::nullopt;
  return text_;
}

void SharedText::clear() {
  std::lock_guard lock(mutex_);
  id_.clear();
  text_ = {};
}

}  // namespace ivra::platform
