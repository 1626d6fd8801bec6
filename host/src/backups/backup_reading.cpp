/*
 * Reads the text of one backup copy under the storage lock. Before reading, it checks that the
 * name is a backup name, appears in the current listing, is a regular file no larger than
 * kMaxBackupBytes, and resolves to a file directly inside the canonical backups folder. The read
 * itself is capped one byte past the limit, and the text must be valid UTF-8 according to
 * simdjson.
 */
#include "backups/backup_reading.h"

#include <fcntl.h>
#include <simdjson.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <system_error>

#include "backups/backup_listing.h"
#include "backups/backup_names.h"
#include "common/host_error.h"
#include "common/paths.h"
#include "common/system_error_text.h"

namespace ivra {
namespace {

using ReadResult = Result<std::string>;

constexpr const char* kNotInFolderText = "A cópia solicitada não está na pasta de backups do Ivra.";
constexpr const char* kNotValidFileText =
    "A cópia solicitada não é um arquivo local válido de até 50 MB.";

ReadResult read_failure(std::string_view detail) {
  return ReadResult::failure(host_error("ler a cópia de segurança", detail));
}

// Checks against the full listing, so only names the listing would show can be read.
Result<bool> is_listed(const std::filesystem::path& data_dir, std::string_view name) {
  auto backups = list_backups(data_dir);
  if (!backups) return Result<bool>::failure(backups.error());
  bool found = std::any_of(backups.value().begin(), backups.value().end(),
                           [&](const BackupInfo& backup) { return backup.name == name; });
  return Result<bool>::success(found);
}

// Reads at most `limit` bytes; stops early at the end of the file.
ReadResult read_at_most(const std::filesystem::path& path, std::size_t limit,
                        std::size_t expected_size) {
  // O_NOFOLLOW makes open fail when the last path component is a symlink.
  int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return read_failure(system_error_text(errno));
  std::string text;
  // One byte beyond the expected size, so that end of file is seen without growing.
  text.resize(std::min(limit, expected_size + 1));
  std::size_t used = 0;
  while (used < limit) {
    // Grows to twice the size plus one, capped at limit, when the file turns out larger than
    // expected. Example: expected 10 and limit 101 start at 11 bytes, then grow to 23, 47, 95 and
    // 101.
    if (used == text.size()) text.resize(std::min(limit, text.size() * 2 + 1));
    ssize_t count = ::read(fd, text.data() + used, text.size() - used);
    if (count < 0) {
      if (errno == EINTR) continue;
      // errno is saved before close, which may change it.
      int error = errno;
      ::close(fd);
      return read_failure(system_error_text(error));
    }
    if (count == 0) break;
    used += static_cast<std::size_t>(count);
  }
  ::close(fd);
  // Shrinks the buffer to the bytes actually read.
  text.resize(used);
  return ReadResult::success(std::move(text));
}

}  // namespace

Result<std::string> read_backup_text(HostState& state, std::string_view name) {
  // When acquire gives no guard, the call fails with the retry text; the guard is held until the
  // function returns.
  auto guard = state.storage_lock.acquire();
  if (!guard) return ReadResult::failure(kStorageBusyRetryText);

  // The name is checked before the disk is touched; a name containing a slash never gets past this
  // line.
  if (!is_backup_name(name)) return ReadResult::failure(kNotInFolderText);
  auto listed = is_listed(state.data_dir, name);
  if (!listed) return ReadResult::failure(listed.error());
  if (!listed.value()) return ReadResult::failure(kNotInFolderText);

  std::error_code error;
  // The canonical folder lets the parent comparison below see through symlinks in the data path.
  const std::filesystem::path folder =
      std::filesystem::canonical(backups_dir(state.data_dir), error);
  if (error) return ReadResult::failure(host_error("abrir a pasta de backups", error.message()));

  const std::filesystem::path path = folder / std::string(name);
  struct stat metadata;
  if (::lstat(path.c_str(), &metadata) != 0) return read_failure(system_error_text(errno));
  // The size is checked here from lstat; the read below still caps itself, because the file may
  // grow in between.
  if (!S_ISREG(metadata.st_mode) ||
      static_cast<std::uint64_t>(metadata.st_size) > kMaxBackupBytes) {
    return ReadResult::failure(kNotValidFileText);
  }

  const std::filesystem::path resolved = std::filesystem::canonical(path, error);
  if (error) {
    return ReadResult::failure(host_error("localizar a cópia de segurança", error.message()));
  }
  // Refuses a path that resolves to anywhere other than directly inside the backups folder.
  if (resolved.parent_path() != folder) return ReadResult::failure(kNotValidFileText);

  // Reads up to kMaxBackupBytes + 1 bytes, so a file that grew past the limit after lstat shows
  // one extra byte and is refused below.
  auto text =
      read_at_most(resolved, kMaxBackupBytes + 1, static_cast<std::size_t>(metadata.st_size));
  if (!text) return text;
  if (text.value().size() > kMaxBackupBytes) {
    return ReadResult::failure("A cópia ultrapassa o limite de 50 MB.");
  }
  if (!simdjson::validate_utf8(text.value().data(), text.value().size())) {
    return read_failure("O conteúdo não é um texto UTF-8 válido.");
  }
  return text;
}

}  // namespace ivra
