/*
 * Creates a timestamped backup, either by writing the document fresh or by renaming a pending file
 * written earlier, then reads the listing back to return the new copy's entry. Both paths build
 * the name the same way, and the copy is then found by that exact name. A write that succeeded but
 * whose entry cannot be found is still reported as a failure.
 */
#include "backups/backup_copy.h"

#include "backups/backup_file_writer.h"
#include "backups/backup_listing.h"
#include "backups/backup_names.h"

namespace ivra {

namespace {

// The listing entry of a copy just written.
Result<BackupInfo> listed_copy(const std::filesystem::path& data_dir, const std::string& name) {
  // Goes through the full listing, so the returned entry has exactly the fields and format
  // list_backups gives.
  auto backups = list_backups(data_dir);
  if (!backups) return Result<BackupInfo>::failure(backups.error());
  for (BackupInfo& backup : backups.value()) {
    if (backup.name == name) return Result<BackupInfo>::success(std::move(backup));
  }
  return Result<BackupInfo>::failure(
      "A cópia foi gravada, mas não pôde ser consultada. Abra a pasta de dados para conferir.");
}

}  // namespace

Result<BackupInfo> make_backup_copy(const std::filesystem::path& data_dir,
                                    std::string_view document, std::string_view prefix,
                                    std::chrono::system_clock::time_point now) {
  // Two copies with the same prefix and the same nanosecond timestamp collide, and the second one
  // fails because its target exists.
  const std::string name = timestamped_backup_name(prefix, now);
  auto written = write_backup_file(data_dir, name, document);
  if (!written) return Result<BackupInfo>::failure(written.error());
  return listed_copy(data_dir, name);
}

Result<BackupInfo> publish_backup_copy(const std::filesystem::path& data_dir,
                                       const PendingBackupFile& pending, std::string_view prefix,
                                       std::chrono::system_clock::time_point now) {
  const std::string name = timestamped_backup_name(prefix, now);
  auto published = publish_pending_backup_file(pending, name);
  if (!published) return Result<BackupInfo>::failure(published.error());
  return listed_copy(data_dir, name);
}

}  // namespace ivra
