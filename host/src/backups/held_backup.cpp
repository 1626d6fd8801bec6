/*
 * One mutex guards two separate slots: the copy read last (its name and text), and the held text
 * with its random id and prepared before-restore copy. hold replaces the text and clears the
 * prepared copy, so a copy prepared for an earlier id is never paired with the new text. Calls
 * that take an id act only on the current id, and an empty id matches nothing.
 */
#include "backups/held_backup.h"

#include "common/random_id.h"

namespace ivra {

std::shared_ptr<const std::string> held_text(std::string text) {
  // Past any parser's read-ahead (simdjson reads at most 64 bytes beyond the end).
  text.reserve(text.size() + 64);
  return std::make_shared<const std::string>(std::move(text));
}

void HeldBackup::keep_copy(std::string name, Text text) {
  std::lock_guard lock(mutex_);
  copy_name_ = std::move(name);
  copy_text_ = std::move(text);
}

HeldBackup::Text HeldBackup::copy_named(std::string_view name) {
  std::lock_guard lock(mutex_);
  if (copy_name_ != name) return nullptr;
  return copy_text_;
}

std::string HeldBackup::hold(Text text) {
  std::lock_guard lock(mutex_);
  id_ = random_uuid();
  text_ = std::move(text);
  prepared_ = nullptr;
  return id_;
}

void HeldBackup::prepare(std::string_view id, std::shared_ptr<PreparedCopy> copy) {
  std::lock_guard lock(mutex_);
  // An id from before a later hold no longer matches, so its prepared copy is dropped instead of
  // being attached to the new text.
  if (!id.empty() && id == id_) prepared_ = std::move(copy);
}

std::shared_ptr<PreparedCopy> HeldBackup::prepared_for(std::string_view id) {
  std::lock_guard lock(mutex_);
  if (id.empty() || id != id_) return nullptr;
  return prepared_;
}

HeldBackup::Text HeldBackup::text_of(std::string_view id) {
  std::lock_guard lock(mutex_);
  if (id.empty() || id != id_) return nullptr;
  return text_;
}

void HeldBackup::release(std::string_view id) {
  std::lock_guard lock(mutex_);
  if (id.empty() || id != id_) return;
  // The copy read last goes too when it is the text restored.
  if (copy_text_ == text_) copy_text_ = nullptr;
  id_.clear();
  text_ = nullptr;
  prepared_ = nullptr;
}

}  // namespace ivra
