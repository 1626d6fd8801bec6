#pragma once

#include "commands/call_results.h"
#include "common/host_state.h"
#include "common/result.h"

namespace ivra {

// The data folder's paths and every backup copy. Takes storage_lock; touches nothing on disk
// beyond listing the backups folder.
Result<DesktopInfo> read_desktop_info(HostState& state);

}  // namespace ivra
