/*
 * Lists the data folder, database and backups paths along with every backup copy, under the
 * storage lock so the listing does not overlap a backup file being written or removed.
 */
#include "commands/desktop_info.h"

#include "backups/backup_listing.h"
#include "common/paths.h"

namespace ivra {

Result<DesktopInfo> read_desktop_info(HostState& state) {
  const auto guard = state.storage_lock.acquire();
  // When acquire gives no guard, the call fails at once with a try-again message.
  if (!guard) {
    return Result<DesktopInfo>::failure("O armazenamento local está ocupado. Tente novamente.");
  }
  auto backups = list_backups(state.data_dir);
  if (!backups) return Result<DesktopInfo>::failure(backups.error());
  return Result<DesktopInfo>::success(DesktopInfo{state.data_dir, database_path(state.data_dir),
                                                  backups_dir(state.data_dir),
                                                  std::move(backups).value()});
}

}  // namespace ivra
