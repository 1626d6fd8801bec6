#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "common/host_state.h"
#include "common/result.h"

namespace ivra {

// Largest copy that can be read back, in bytes (50 MiB).
inline constexpr std::size_t kMaxBackupBytes = 50u * 1024u * 1024u;

// The text of the listed copy `name`, unchanged, after checking that it is a plain file of
// at most 50 MiB directly inside the backups folder and valid UTF-8. Takes storage_lock.
Result<std::string> read_backup_text(HostState& state, std::string_view name);

}  // namespace ivra
