#include "backups/backup_copy.h"

#include "backups/backup_file_writer.h"
#include "backups/backup_listing.h"
#include "backups/backup_names.h"

namespace ivra {

Result<BackupInfo> make_backup_copy(const std::filesystem::path& data_dir,
                                    std::string_view document, std::string_view prefix,
                                    std::chrono::system_clock::time_point now) {
  const std::string name = timestamped_backup_name(prefix, now);
  auto written = write_backup_file(data_dir, name, document);
  if (!written) return Result<BackupInfo>::failure(written.error());
  auto backups = list_backups(data_dir);
  if (!backups) return Result<BackupInfo>::failure(backups.error());
  for (BackupInfo& backup : backups.value()) {
    if (backup.name == name) return Result<BackupInfo>::success(std::move(backup));
  }
  return Result<BackupInfo>::failure(
      "A cópia foi gravada, mas não pôde ser consultada. Abra a pasta de dados para conferir.");
}

}  // namespace ivra
