#pragma once

#include <chrono>
#include <filesystem>
#include <string_view>

#include "backups/backup_file_writer.h"
#include "backups/backup_info.h"
#include "common/result.h"

namespace ivra {

// Writes `document` as prefix-<UTC timestamp>.json ("manual" or "before-restore") and
// gives its listing entry.
Result<BackupInfo> make_backup_copy(const std::filesystem::path& data_dir,
                                    std::string_view document, std::string_view prefix,
                                    std::chrono::system_clock::time_point now);

// Gives a pending file written earlier the name prefix-<UTC timestamp>.json and gives its
// listing entry.
Result<BackupInfo> publish_backup_copy(const std::filesystem::path& data_dir,
                                       const PendingBackupFile& pending, std::string_view prefix,
                                       std::chrono::system_clock::time_point now);

}  // namespace ivra
