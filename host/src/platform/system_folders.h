#pragma once

#include <filesystem>

#include "common/result.h"

namespace ivra::platform {

// The user's data directory ($XDG_DATA_HOME or ~/.local/share). Nothing is created.
Result<std::filesystem::path> user_data_dir();

// The user's runtime directory ($XDG_RUNTIME_DIR, else the system's fallback). Nothing is
// created.
std::filesystem::path user_runtime_dir();

}  // namespace ivra::platform
