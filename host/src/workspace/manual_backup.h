#pragma once

#include "backups/backup_info.h"
#include "common/host_state.h"
#include "common/result.h"

namespace ivra {

// Copies the stored document to manual-<UTC timestamp>.json. Takes storage_lock itself.
Result<BackupInfo> create_manual_backup(HostState& state);

}  // namespace ivra
