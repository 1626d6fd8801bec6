#include "backups/held_backup.h"

#include <array>
#include <cstdint>
#include <random>

namespace ivra {
namespace {

// 128 random bits in hex: a held text cannot be named by guessing.
std::string new_id() {
  thread_local std::random_device source;
  constexpr char kDigits[] = "0123456789abcdef";
  std::string id;
  id.reserve(32);
  for (int word = 0; word < 4; ++word) {
    auto bits = static_cast<std::uint32_t>(source());
    for (int nibble = 0; nibble < 8; ++nibble) {
      id.push_back(kDigits[bits & 0x0F]);
      bits >>= 4;
    }
  }
  return id;
}

}  // namespace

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
  id_ = new_id();
  text_ = std::move(text);
  return id_;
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
}

}  // namespace ivra
