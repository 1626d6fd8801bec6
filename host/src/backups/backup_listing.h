#pragma once

#include <filesystem>
#include <vector>

#include "backups/backup_info.h"
#include "common/result.h"

namespace ivra {

// Every regular file in the backups folder with a backup name, newest first (ties by name,
// descending). A missing folder gives an empty list; an unreadable entry fails the listing.
Result<std::vector<BackupInfo>> list_backups(const std::filesystem::path& data_dir);

}  // namespace ivra
