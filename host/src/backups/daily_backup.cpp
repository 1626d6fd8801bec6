/*
 * Keeps one automatic copy of the stored document per day. ensure_daily_backup checks whether an
 * entry with today's name already exists, and writes the copy through write_backup_file only when
 * none does. It then lists the backups folder and deletes the copies whose names start with
 * "auto-", keeping only the kDailyBackupsKept newest by name. A failure at any step is returned at
 * once, and the later steps are skipped.
 */
#include "backups/daily_backup.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <string>
#include <vector>

#include "backups/backup_file_writer.h"
#include "backups/backup_listing.h"
#include "backups/backup_names.h"
#include "common/host_error.h"
#include "common/paths.h"
#include "common/system_error_text.h"

namespace ivra {
namespace {

// Whether the backups folder has an entry (file, folder or link) named `name`.
Result<bool> entry_exists(const std::filesystem::path& path) {
  // lstat does not follow links, so a dangling link with today's name still counts as present. Any
  // error other than ENOENT, such as a permission error, is reported as a failure rather than as
  // absent.
  struct stat metadata;
  if (::lstat(path.c_str(), &metadata) == 0) return Result<bool>::success(true);
  if (errno == ENOENT) return Result<bool>::success(false);
  return Result<bool>::failure(system_error_text(errno));
}

Result<void> prune_daily_backups(const std::filesystem::path& data_dir) {
  auto backups = list_backups(data_dir);
  if (!backups) return Result<void>::failure(backups.error());
  std::vector<std::string> daily_names;
  for (const BackupInfo& backup : backups.value()) {
    if (backup.name.starts_with("auto-")) daily_names.push_back(backup.name);
  }
  // With 30 or fewer daily copies there is nothing to delete.
  if (daily_names.size() <= kDailyBackupsKept) return Result<void>::success();
  // The dates in the names sort like the days themselves.
  std::sort(daily_names.begin(), daily_names.end(), std::greater<>());
  // After the descending sort, indices 0 to 29 are the newest copies. With 32 copies, only indices
  // 30 and 31, the two oldest, are removed. The first removal error stops the loop and leaves the
  // remaining old copies in place.
  for (std::size_t i = kDailyBackupsKept; i < daily_names.size(); ++i) {
    std::error_code error;
    std::filesystem::remove(backups_dir(data_dir) / daily_names[i], error);
    if (error) {
      return Result<void>::failure(host_error("organizar as cópias diárias", error.message()));
    }
  }
  return Result<void>::success();
}

}  // namespace

Result<void> ensure_daily_backup(const std::filesystem::path& data_dir,
                                 std::string_view stored_document,
                                 std::chrono::system_clock::time_point now) {
  const std::string name = daily_backup_name(now);
  auto exists = entry_exists(backups_dir(data_dir) / name);
  if (!exists) return Result<void>::failure(host_error("consultar a cópia diária", exists.error()));
  // When today's copy already exists, nothing is written and no pruning is done.
  if (exists.value()) return Result<void>::success();

  auto written = write_backup_file(data_dir, name, stored_document);
  if (!written) return written;
  // Pruning runs after the write, so the new copy is counted among those kept.
  return prune_daily_backups(data_dir);
}

}  // namespace ivra
