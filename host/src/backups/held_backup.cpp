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

void HeldBackup::keep_copy(std::string name, Text text) {
  std::lock_guard lock(mutex_);
  copy_name_ = std::move(name);
  id_.clear();
  text_ = std::move(text);
}

std::optional<std::string> HeldBackup::id_of_copy(std::string_view name) {
  std::lock_guard lock(mutex_);
  if (!text_ || copy_name_.empty() || copy_name_ != name) return std::nullopt;
  id_ = new_id();
  return id_;
}

std::string HeldBackup::hold(Text text) {
  std::lock_guard lock(mutex_);
  copy_name_.clear();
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
  copy_name_.clear();
  id_.clear();
  text_ = nullptr;
}

}  // namespace ivra
