/*
 * Lists backup copies by reading the backups folder with opendir and readdir, calling lstat on
 * every entry, keeping the regular files whose names pass is_backup_name, and sorting them newest
 * first. Each entry's modification time is formatted as RFC 3339 text for created_at, and that
 * same text is the sort key.
 */
#include "backups/backup_listing.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <memory>
#include <string>

#include "backups/backup_names.h"
#include "common/host_error.h"
#include "common/paths.h"
#include "common/system_error_text.h"
#include "common/utc_time.h"

namespace ivra {
namespace {

using ListResult = Result<std::vector<BackupInfo>>;

// Deleter that lets unique_ptr close the directory on every return path.
struct DirectoryCloser {
  void operator()(DIR* directory) const { ::closedir(directory); }
};

// In milliseconds: a file time after 2262 (a wrong clock, or a file system that keeps such
// dates) would overflow a count of nanoseconds.
MillisecondTime modification_time(const struct stat& metadata) {
  // The part below a millisecond is truncated: a tv_nsec of 999999999 gives 999 ms.
  return MillisecondTime(std::chrono::seconds(metadata.st_mtim.tv_sec) +
                         std::chrono::milliseconds(metadata.st_mtim.tv_nsec / 1'000'000));
}

bool newest_first(const BackupInfo& a, const BackupInfo& b) {
  // Compares the formatted time strings as text, greatest first; equal strings fall back to names
  // in descending order.
  if (a.created_at != b.created_at) return a.created_at > b.created_at;
  return a.name > b.name;
}

}  // namespace

Result<std::vector<BackupInfo>> list_backups(const std::filesystem::path& data_dir) {
  const std::filesystem::path folder = backups_dir(data_dir);
  std::unique_ptr<DIR, DirectoryCloser> directory(::opendir(folder.c_str()));
  if (!directory) {
    if (errno == ENOENT) return ListResult::success({});
    return ListResult::failure(
        host_error("listar as cópias de segurança", system_error_text(errno)));
  }

  std::vector<BackupInfo> backups;
  while (true) {
    // errno is cleared first because readdir returns null both at the end and on an error; only a
    // non-zero errno tells the two apart.
    errno = 0;
    const dirent* entry = ::readdir(directory.get());
    if (entry == nullptr) {
      if (errno != 0) {
        return ListResult::failure(
            host_error("listar as cópias de segurança", system_error_text(errno)));
      }
      break;
    }
    const std::string name = entry->d_name;
    if (name == "." || name == "..") continue;

    // Every entry's own metadata is read, also for files that are not copies.
    struct stat metadata;
    // lstat does not follow links, so a symlink with a backup name fails S_ISREG below and is
    // skipped. A failing lstat on any entry, even one that is not a copy, fails the whole listing.
    if (::lstat((folder / name).c_str(), &metadata) != 0) {
      return ListResult::failure(
          host_error("consultar uma cópia de segurança", system_error_text(errno)));
    }
    if (!is_backup_name(name) || !S_ISREG(metadata.st_mode)) continue;
    backups.push_back(BackupInfo{name, format_rfc3339_millis(modification_time(metadata)),
                                 static_cast<std::uint64_t>(metadata.st_size)});
  }
  std::sort(backups.begin(), backups.end(), newest_first);
  return ListResult::success(std::move(backups));
}

}  // namespace ivra
