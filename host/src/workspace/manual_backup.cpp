/*
 * Copies the stored workspace document into a manual backup file. It takes storage_lock, reads the
 * row and closes the database, then writes the copy with the lock still held. It refuses when no
 * workspace is stored.
 */
#include "workspace/manual_backup.h"

#include "backups/backup_copy.h"
#include "store/workspace_store.h"

namespace ivra {

Result<BackupInfo> create_manual_backup(HostState& state) {
  auto guard = state.storage_lock.acquire();
  if (!guard) return Result<BackupInfo>::failure(kStorageBusyRetryText);

  auto connection = open_store(state.data_dir);
  if (!connection) return Result<BackupInfo>::failure(connection.error());
  auto stored = read_stored_workspace(connection.value());
  connection.value().close();
  if (!stored) return Result<BackupInfo>::failure(stored.error());
  if (!stored.value()) {
    return Result<BackupInfo>::failure("Ainda não há workspace salvo para criar uma cópia.");
  }
  return make_backup_copy(state.data_dir, stored.value()->document, "manual", state.now());
}

}  // namespace ivra
