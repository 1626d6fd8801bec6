#pragma once

#include <filesystem>
#include <string_view>

#include "common/result.h"

namespace ivra {

// Writes `content` to backups/`name` through a flushed temporary file and a rename:
// the final name only ever refers to a complete file. Fails when `name` exists. First removes
// the temporary files of earlier writers that were killed mid-copy.
Result<void> write_backup_file(const std::filesystem::path& data_dir, std::string_view name,
                               std::string_view content);

}  // namespace ivra
