#include "backups/prepared_copy.h"

#include "backups/backup_copy.h"
#include "backups/backup_names.h"

namespace ivra {

std::shared_ptr<PreparedCopy> PreparedCopy::write(const std::filesystem::path& data_dir,
                                                  std::string document,
                                                  std::chrono::system_clock::time_point now) {
  auto pending =
      write_pending_backup_file(data_dir, timestamped_backup_name("before-restore", now), document);
  if (!pending) return nullptr;
  return std::make_shared<PreparedCopy>(std::move(document), std::move(pending).value());
}

PreparedCopy::PreparedCopy(std::string document, PendingBackupFile pending)
    : document_(std::move(document)), pending_(std::move(pending)) {}

PreparedCopy::~PreparedCopy() {
  if (!published_) discard_pending_backup_file(pending_);
}

bool PreparedCopy::holds(std::string_view document) const {
  return !published_ && document_ == document;
}

Result<BackupInfo> PreparedCopy::publish(const std::filesystem::path& data_dir,
                                         std::string_view prefix,
                                         std::chrono::system_clock::time_point now) {
  auto published = publish_backup_copy(data_dir, pending_, prefix, now);
  if (published) published_ = true;
  return published;
}

}  // namespace ivra
