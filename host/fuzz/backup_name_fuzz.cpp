// is_backup_name never crashes, and every name it accepts is a short plain file name that the
// host itself would write for the instant it encodes.
#include <cstddef>
#include <cstdint>
#include <string>

#include "backups/backup_names.h"
#include "common/utc_time.h"

namespace {

bool is_written_back(std::string_view name) {
  constexpr std::string_view extension = ".json";
  if (name.starts_with("auto-")) {
    auto day = ivra::parse_utc_date(name.substr(5, name.size() - 5 - extension.size()));
    return day && ivra::daily_backup_name(*day) == name;
  }
  for (std::string_view prefix : {"manual", "before-restore"}) {
    if (!name.starts_with(std::string(prefix) + "-")) continue;
    auto timestamp = ivra::parse_file_timestamp(
        name.substr(prefix.size() + 1, name.size() - prefix.size() - 1 - extension.size()));
    return timestamp && ivra::timestamped_backup_name(prefix, *timestamp) == name;
  }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view name(reinterpret_cast<const char*>(data), size);
  if (!ivra::is_backup_name(name)) return 0;
  if (name.size() > 128 || name.find('/') != std::string_view::npos || !name.ends_with(".json")) {
    __builtin_trap();
  }
  if (!is_written_back(name)) __builtin_trap();
  return 0;
}
