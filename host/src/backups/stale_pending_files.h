#pragma once

#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string_view>

namespace ivra {

// The process id in the name of a temporary backup file, which write_backup_file names
// "." + final name + "." + process id + "." + nanoseconds + ".pending". nullopt for any
// other name, including near misses (a final name that is not a backup name, digits with a
// sign or leading zeros).
std::optional<pid_t> pending_file_writer(std::string_view name);

// Deletes the temporary backup files whose writing process has ended (a kill or a crash
// stopped it between creating the file and moving it to its final name). Only regular
// files with the exact name pattern are touched; failures are ignored, since a leftover
// costs disk space but never data.
void remove_stale_pending_files(const std::filesystem::path& backups_folder);

}  // namespace ivra
