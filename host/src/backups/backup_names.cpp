/*
 * Builds and recognizes the three backup file name shapes: auto-<date>.json,
 * manual-<timestamp>.json and before-restore-<timestamp>.json. The date and timestamp parts are
 * checked by the UTC text helpers.
 */
#include "backups/backup_names.h"

#include "common/utc_time.h"

namespace ivra {
namespace {

constexpr std::size_t kMaxNameBytes = 128;
// Length of %Y-%m-%dT%H-%M-%S-%9fZ with a four-digit year: 10 for the date, 1 for T, 8 for the
// time, 1 dash, 9 digits and 1 Z make 30.
constexpr std::size_t kTimestampBytes = 30;
constexpr std::string_view kExtension = ".json";
constexpr std::string_view kDailyPrefix = "auto-";
constexpr std::string_view kTimestampedPrefixes[] = {"manual-", "before-restore-"};

bool is_name_character(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
         c == '.' || c == '_';
}

// Slash and backslash are outside the allowed characters, so an accepted name is always one
// plain path component; "." and ".." cannot end with ".json".
bool has_plain_shape(std::string_view name) {
  if (name.empty() || name.size() > kMaxNameBytes) return false;
  for (char c : name) {
    if (!is_name_character(c)) return false;
  }
  return name.ends_with(kExtension);
}

// Cuts off the prefix and the .json extension; callers check the length first, so the subtraction
// never underflows. Example: auto-<date>.json gives <date>.
std::string_view between(std::string_view name, std::string_view prefix) {
  return name.substr(prefix.size(), name.size() - prefix.size() - kExtension.size());
}

}  // namespace

bool is_backup_name(std::string_view name) {
  if (!has_plain_shape(name)) return false;
  // The length check keeps between() from underflowing; auto- is tried before the timestamped
  // prefixes.
  if (name.size() >= kDailyPrefix.size() + kExtension.size() && name.starts_with(kDailyPrefix)) {
    return is_utc_date_text(between(name, kDailyPrefix));
  }
  for (std::string_view prefix : kTimestampedPrefixes) {
    if (name.size() < prefix.size() + kExtension.size() || !name.starts_with(prefix)) continue;
    std::string_view timestamp = between(name, prefix);
    // Returns at the first prefix that matches; neither prefix starts the other, so at most one of
    // them can match.
    return timestamp.size() == kTimestampBytes && is_file_timestamp_text(timestamp);
  }
  return false;
}

std::string daily_backup_name(std::chrono::system_clock::time_point now) {
  return std::string(kDailyPrefix) + format_utc_date(now) + std::string(kExtension);
}

std::string timestamped_backup_name(std::string_view prefix,
                                    std::chrono::system_clock::time_point now) {
  // The prefix is given without its dash, so "manual" becomes manual-<timestamp>.json, which
  // matches kTimestampedPrefixes.
  return std::string(prefix) + "-" + format_file_timestamp(now) + std::string(kExtension);
}

}  // namespace ivra
