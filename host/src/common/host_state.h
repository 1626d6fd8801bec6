#pragma once

#include <chrono>
#include <filesystem>
#include <functional>

#include "common/storage_lock.h"

namespace ivra {

// Process-wide state shared (through std::shared_ptr) by every command body.
struct HostState {
  // Resolved once at start; never re-resolved.
  std::filesystem::path data_dir;
  // Held for the whole of every store and backup operation.
  StorageLock storage_lock;
  // The UTC clock used for backup names, daily copies and updated_at. Replaceable in tests.
  std::function<std::chrono::system_clock::time_point()> now = [] {
    return std::chrono::system_clock::now();
  };
};

}  // namespace ivra
