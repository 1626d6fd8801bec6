#pragma once

#include <filesystem>
#include <string_view>

#include "common/result.h"

namespace ivra {

// A complete, flushed file in the backups folder under a temporary (".pending") name: not a
// backup until it is published. Left behind by a writer that ended, it is removed by the next
// write.
struct PendingBackupFile {
  std::filesystem::path path;
};

// Writes `content` to a pending file for the backup `name`.
Result<PendingBackupFile> write_pending_backup_file(const std::filesystem::path& data_dir,
                                                    std::string_view name,
                                                    std::string_view content);

// Gives a pending file its final name, backups/`name`, and makes the name durable. Fails, and
// leaves the pending file, when `name` exists.
Result<void> publish_pending_backup_file(const PendingBackupFile& pending, std::string_view name);

// Removes a pending file that will not be published.
void discard_pending_backup_file(const PendingBackupFile& pending);

// Writes `content` to backups/`name` through a flushed temporary file and a rename:
// the final name only ever refers to a complete file. Fails when `name` exists. First removes
// the temporary files of earlier writers that were killed mid-copy.
Result<void> write_backup_file(const std::filesystem::path& data_dir, std::string_view name,
                               std::string_view content);

}  // namespace ivra
