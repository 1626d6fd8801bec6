/*
 * Holds the fixed names of the database file and the backups folder, and helpers that join them
 * onto the data folder.
 */
#pragma once

#include <filesystem>

namespace ivra {

inline constexpr const char* kDatabaseFileName = "ivra.sqlite3";
inline constexpr const char* kBackupsFolderName = "backups";

inline std::filesystem::path database_path(const std::filesystem::path& data_dir) {
  return data_dir / kDatabaseFileName;
}

inline std::filesystem::path backups_dir(const std::filesystem::path& data_dir) {
  return data_dir / kBackupsFolderName;
}

}  // namespace ivra
