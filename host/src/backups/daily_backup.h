#pragma once

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <string_view>

#include "common/result.h"

namespace ivra {

inline constexpr std::size_t kDailyBackupsKept = 30;

// Makes auto-<UTC date>.json from `stored_document` unless today's copy exists, then
// prunes daily copies beyond the 30 newest.
Result<void> ensure_daily_backup(const std::filesystem::path& data_dir,
                                 std::string_view stored_document,
                                 std::chrono::system_clock::time_point now);

}  // namespace ivra
