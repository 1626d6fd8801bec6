#pragma once

#include <atomic>
#include <mutex>
#include <optional>

namespace ivra {

// What an operation answers when storage_lock is broken: loads and saves ask for a restart,
// the backup and listing commands for another try.
inline constexpr const char* kStorageBusyRestartText =
    "O armazenamento local está ocupado. Feche e abra o aplicativo novamente.";
inline constexpr const char* kStorageBusyRetryText =
    "O armazenamento local está ocupado. Tente novamente.";

// Serialises every store and backup operation of the process. Guards no data.
//
// When an operation ends abnormally while holding the lock (an exception leaves the
// guard's scope), the lock becomes broken for the rest of the process: every later
// acquire() answers nullopt at once, and the caller reports its own "busy" text.
// Thread-safe.
class StorageLock {
 public:
  class Guard {
   public:
    Guard(Guard&& other) noexcept;
    Guard& operator=(Guard&&) = delete;
    Guard(const Guard&) = delete;
    Guard& operator=(const Guard&) = delete;
    ~Guard();

   private:
    friend class StorageLock;
    explicit Guard(StorageLock& lock);

    StorageLock* lock_;
    int exceptions_at_entry_;
  };

  StorageLock() = default;
  StorageLock(const StorageLock&) = delete;
  StorageLock& operator=(const StorageLock&) = delete;

  // Blocks until the lock is free. nullopt when the lock is broken.
  std::optional<Guard> acquire();

  bool is_broken() const { return broken_.load(); }

  // Marks the lock broken, as an abnormal end would. For tests and fatal paths.
  void break_lock() { broken_.store(true); }

 private:
  std::mutex mutex_;
  std::atomic<bool> broken_{false};
};

}  // namespace ivra
