#pragma once

#include <chrono>
#include <string>
#include <string_view>

namespace ivra {

// True exactly for the names of daily, manual and before-restore copies.
bool is_backup_name(std::string_view name);

// "auto-" + UTC date (%Y-%m-%d) + ".json".
std::string daily_backup_name(std::chrono::system_clock::time_point now);

// prefix + "-" + UTC timestamp (%Y-%m-%dT%H-%M-%S-%9fZ) + ".json".
std::string timestamped_backup_name(std::string_view prefix,
                                    std::chrono::system_clock::time_point now);

}  // namespace ivra
