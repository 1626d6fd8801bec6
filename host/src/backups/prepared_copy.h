#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "backups/backup_file_writer.h"
#include "backups/backup_info.h"
#include "common/result.h"
#include "common/storage_lock.h"

namespace ivra {

// A before-restore copy written ahead of the restore, while the learner looks at the preview:
// the stored document of that moment, complete and flushed in a pending file. The restore
// publishes it when the document it replaces is still byte for byte this one, so that the copy
// costs the restore a rename instead of a 10 MB write; otherwise the restore writes its copy as
// usual. Dropped unpublished, it removes its pending file. Its file is written and removed under
// `lock`, as every file of the backups folder is, so a listing never sees it come or go.
class PreparedCopy {
 public:
  // Writes `document` to a pending file, taking `lock`; null when that fails (the restore then
  // writes the copy). `lock` must outlive the copy.
  static std::shared_ptr<PreparedCopy> write(StorageLock& lock,
                                             const std::filesystem::path& data_dir,
                                             std::string document,
                                             std::chrono::system_clock::time_point now);

  PreparedCopy(StorageLock& lock, std::string document, PendingBackupFile pending);
  ~PreparedCopy();
  PreparedCopy(const PreparedCopy&) = delete;
  PreparedCopy& operator=(const PreparedCopy&) = delete;

  // Whether this copy, not yet published, holds exactly `document`.
  bool holds(std::string_view document) const;

  // Publishes the copy as prefix-<UTC timestamp of now>.json, dated `now` (not when it was
  // written ahead), and gives its listing entry. Called under the storage lock, once.
  Result<BackupInfo> publish(const std::filesystem::path& data_dir, std::string_view prefix,
                             std::chrono::system_clock::time_point now);

 private:
  StorageLock& lock_;
  std::string document_;
  PendingBackupFile pending_;
  bool published_ = false;
};

}  // namespace ivra
