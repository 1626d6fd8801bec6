#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "backups/backup_info.h"

namespace ivra {

// The JSON forms the page receives. Members keep the documented order.

struct DesktopInfo {
  std::filesystem::path data_dir;
  std::filesystem::path database_path;
  std::filesystem::path backups_dir;
  std::vector<BackupInfo> backups;
};

nlohmann::ordered_json backup_info_json(const BackupInfo& info);
nlohmann::ordered_json desktop_info_json(const DesktopInfo& info);

// A path as text; bytes that are not UTF-8 become U+FFFD when the JSON text is written.
std::string path_text(const std::filesystem::path& path);

// The JSON text of a value. Invalid UTF-8 in strings is replaced by U+FFFD, never an error.
std::string json_text(const nlohmann::ordered_json& value);

}  // namespace ivra
