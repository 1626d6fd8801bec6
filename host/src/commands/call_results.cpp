/*
 * Builds the ordered JSON objects the page receives for backup entries and desktop info, and
 * writes them as JSON text. Because ordered_json keeps insertion order, the order of the
 * assignments is the member order the page sees.
 */
#include "commands/call_results.h"

namespace ivra {

nlohmann::ordered_json backup_info_json(const BackupInfo& info) {
  nlohmann::ordered_json json;
  json["name"] = info.name;
  json["createdAt"] = info.created_at;
  json["size"] = info.size;
  return json;
}

nlohmann::ordered_json desktop_info_json(const DesktopInfo& info) {
  nlohmann::ordered_json json;
  json["dataDir"] = path_text(info.data_dir);
  json["databasePath"] = path_text(info.database_path);
  json["backupsDir"] = path_text(info.backups_dir);
  // Set to an empty array first, so that no backups gives [] rather than a missing member.
  json["backups"] = nlohmann::ordered_json::array();
  for (const auto& backup : info.backups) json["backups"].push_back(backup_info_json(backup));
  return json;
}

std::string path_text(const std::filesystem::path& path) {
  return path.string();
}

std::string json_text(const nlohmann::ordered_json& value) {
  return value.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace ivra
