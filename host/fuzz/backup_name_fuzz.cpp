// is_backup_name never crashes on any bytes, and every name it accepts is a short plain file
// name of one of the three kinds, in the exact shape the host writes.
#include <cstddef>
#include <cstdint>
#include <string>

#include "backups/backup_names.h"
#include "common/utc_time.h"

namespace {

bool is_plain_character(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
         c == '.' || c == '_';
}

bool has_host_shape(std::string_view name) {
  if (name.empty() || name.size() > 128 || !name.ends_with(".json")) return false;
  for (char c : name) {
    if (!is_plain_character(c)) return false;
  }
  std::string_view middle;
  if (name.starts_with("auto-")) return ivra::is_utc_date_text(name.substr(5, name.size() - 10));
  for (std::string_view prefix : {"manual-", "before-restore-"}) {
    if (!name.starts_with(prefix)) continue;
    middle = name.substr(prefix.size(), name.size() - prefix.size() - 5);
    return middle.size() == 30 && middle[10] == 'T' && middle.back() == 'Z' &&
           ivra::is_file_timestamp_text(middle);
  }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view name(reinterpret_cast<const char*>(data), size);
  if (ivra::is_backup_name(name) && !has_host_shape(name)) __builtin_trap();
  return 0;
}
