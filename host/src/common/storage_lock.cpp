#include "common/storage_lock.h"

#include <exception>

namespace ivra {

StorageLock::Guard::Guard(StorageLock& lock)
    : lock_(&lock), exceptions_at_entry_(std::uncaught_exceptions()) {}

StorageLock::Guard::Guard(Guard&& other) noexcept
    : lock_(other.lock_), exceptions_at_entry_(other.exceptions_at_entry_) {
  other.lock_ = nullptr;
}

StorageLock::Guard::~Guard() {
  if (lock_ == nullptr) return;
  // Leaving the scope because of an exception: the operation did not end normally.
  if (std::uncaught_exceptions() > exceptions_at_entry_) lock_->break_lock();
  lock_->mutex_.unlock();
}

std::optional<StorageLock::Guard> StorageLock::acquire() {
  if (is_broken()) return std::nullopt;
  mutex_.lock();
  if (is_broken()) {
    mutex_.unlock();
    return std::nullopt;
  }
  return Guard(*this);
}

}  // namespace ivra
