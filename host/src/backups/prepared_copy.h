#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "backups/backup_file_writer.h"
#include "backups/backup_info.h"
#include "common/result.h"

namespace ivra {

// A before-restore copy written ahead of the restore, while the learner looks at the preview:
// the stored document of that moment, complete and flushed in a pending file. The restore
// publishes it when the document it replaces is still byte for byte this one, so that the copy
// costs the restore a rename instead of a 10 MB write; otherwise the restore writes its copy as
// usual. Dropped unpublished, it removes its pending file.
class PreparedCopy {
 public:
  // Writes `document` to a pending file; null when that fails (the restore then writes the copy).
  static std::shared_ptr<PreparedCopy> write(const std::filesystem::path& data_dir,
                                             std::string document,
                                             std::chrono::system_clock::time_point now);

  PreparedCopy(std::string document, PendingBackupFile pending);
  ~PreparedCopy();
  PreparedCopy(const PreparedCopy&) = delete;
  PreparedCopy& operator=(const PreparedCopy&) = delete;

  // Whether this copy, not yet published, holds exactly `document`.
  bool holds(std::string_view document) const;

  // Publishes the copy as prefix-<UTC timestamp of now>.json and gives its listing entry.
  // Called under the storage lock, once.
  Result<BackupInfo> publish(const std::filesystem::path& data_dir, std::string_view prefix,
                             std::chrono::system_clock::time_point now);

 private:
  std::string document_;
  PendingBackupFile pending_;
  bool published_ = false;
};

}  // namespace ivra
