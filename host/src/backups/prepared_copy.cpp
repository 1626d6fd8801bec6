#include "backups/prepared_copy.h"

#include <fcntl.h>
#include <sys/stat.h>

#include "backups/backup_copy.h"
#include "backups/backup_names.h"

namespace ivra {

namespace {

// A listing dates a copy by its file's modification time.
void date_file(const std::filesystem::path& path, std::chrono::system_clock::time_point when) {
  const auto since_epoch = when.time_since_epoch();
  const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(since_epoch);
  const auto nanoseconds =
      std::chrono::duration_cast<std::chrono::nanoseconds>(since_epoch - seconds);
  const timespec time{static_cast<time_t>(seconds.count()), static_cast<long>(nanoseconds.count())};
  const timespec times[2] = {time, time};
  // A copy left with the time it was written ahead is still a sound copy.
  (void)::utimensat(AT_FDCWD, path.c_str(), times, 0);
}

}  // namespace

std::shared_ptr<PreparedCopy> PreparedCopy::write(StorageLock& lock,
                                                  const std::filesystem::path& data_dir,
                                                  std::string document,
                                                  std::chrono::system_clock::time_point now) {
  auto guard = lock.acquire();
  if (!guard) return nullptr;
  auto pending =
      write_pending_backup_file(data_dir, timestamped_backup_name("before-restore", now), document);
  if (!pending) return nullptr;
  return std::make_shared<PreparedCopy>(lock, std::move(document), std::move(pending).value());
}

PreparedCopy::PreparedCopy(StorageLock& lock, std::string document, PendingBackupFile pending)
    : lock_(lock), document_(std::move(document)), pending_(std::move(pending)) {}

PreparedCopy::~PreparedCopy() {
  if (published_) return;
  // Removed even when the lock is broken: the file is this copy's own and nobody else's.
  auto guard = lock_.acquire();
  discard_pending_backup_file(pending_);
}

bool PreparedCopy::holds(std::string_view document) const {
  return !published_ && document_ == document;
}

Result<BackupInfo> PreparedCopy::publish(const std::filesystem::path& data_dir,
                                         std::string_view prefix,
                                         std::chrono::system_clock::time_point now) {
  date_file(pending_.path, now);
  auto published = publish_backup_copy(data_dir, pending_, prefix, now);
  if (published) published_ = true;
  return published;
}

}  // namespace ivra
