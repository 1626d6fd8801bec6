/*
 * Writes backup files so that a final name only ever appears on a complete file. Content goes to a
 * hidden .pending file created exclusively and fsynced; the file is then renamed to its final name
 * without replacing anything, and the folder is fsynced. write_backup_file runs both steps, while
 * callers may also write a pending file first and later publish or discard it. Every pending write
 * first removes stale pending files from the folder.
 */
#include "backups/backup_file_writer.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <string>
#include <system_error>

#include "backups/stale_pending_files.h"
#include "common/host_error.h"
#include "common/paths.h"
#include "common/system_error_text.h"

namespace ivra {
namespace {

constexpr const char* kTargetExistsText = "A cópia de destino já existe.";

std::string write_error(std::string_view detail) {
  return host_error("gravar a cópia de segurança", detail);
}

Result<void> errno_failure() {
  return Result<void>::failure(system_error_text(errno));
}

// Loops because write may store fewer bytes than asked for; on EINTR the same bytes are tried
// again.
Result<void> write_all(int fd, std::string_view content) {
  while (!content.empty()) {
    ssize_t written = ::write(fd, content.data(), content.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return errno_failure();
    }
    content.remove_prefix(static_cast<std::size_t>(written));
  }
  return Result<void>::success();
}

// Creates `path` (never an existing file), writes `content` to it and flushes it to disk.
// `created` tells whether the file is ours to delete.
Result<void> write_new_file(const std::filesystem::path& path, std::string_view content,
                            bool& created) {
  // O_EXCL makes creation fail if the path exists, so an existing file is never truncated.
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) return errno_failure();
  // Set only after open succeeded, so the caller unlinks only a file this call created.
  created = true;
  auto written = write_all(fd, content);
  // The first error wins: fsync is skipped after a failed write, and a close failure is reported
  // only if nothing failed earlier. close always runs.
  if (written && ::fsync(fd) != 0) written = errno_failure();
  if (::close(fd) != 0 && written) written = errno_failure();
  return written;
}

Result<void> move_to_final_name(const std::filesystem::path& from,
                                const std::filesystem::path& to) {
  struct stat existing;
  // This pre-check is what protects an existing target when the plain-rename fallback below is
  // used.
  if (::lstat(to.c_str(), &existing) == 0) return Result<void>::failure(kTargetExistsText);
  if (errno != ENOENT) return errno_failure();
  // RENAME_NOREPLACE keeps the test above true up to the move itself; file systems without
  // it fall back to a plain rename.
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
    return Result<void>::success();
  }
  if (errno == EEXIST) return Result<void>::failure(kTargetExistsText);
  // EINVAL or ENOSYS mean that RENAME_NOREPLACE is unsupported; any other error is a real failure.
  if (errno != EINVAL && errno != ENOSYS) return errno_failure();
  if (::rename(from.c_str(), to.c_str()) != 0) return errno_failure();
  return Result<void>::success();
}

// Makes the new directory entry durable. A failure here cannot undo the rename, so it is
// not reported.
void flush_folder(const std::filesystem::path& folder) {
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  (void)::fsync(fd);
  ::close(fd);
}

}  // namespace

Result<PendingBackupFile> write_pending_backup_file(const std::filesystem::path& data_dir,
                                                    std::string_view name,
                                                    std::string_view content) {
  using Pending = Result<PendingBackupFile>;
  const std::filesystem::path folder = backups_dir(data_dir);
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) return Pending::failure(host_error("criar a pasta de backups", error.message()));
  remove_stale_pending_files(folder);

  auto since_epoch = std::chrono::system_clock::now().time_since_epoch();
  // A clock before the epoch gives a negative count, which is refused rather than put into the
  // name.
  if (since_epoch.count() < 0) {
    return Pending::failure(
        host_error("preparar a cópia de segurança", "o relógio do sistema está antes de 1970"));
  }
  auto nanoseconds = std::chrono::duration_cast<std::chrono::nanoseconds>(since_epoch).count();
  // For name N, pid P and nanoseconds T, the path is .N.P.T.pending. The pid and the nanoseconds
  // keep concurrent writers apart, and because the name does not end in .json it never passes
  // is_backup_name, so it is never listed.
  PendingBackupFile pending{folder / ("." + std::string(name) + "." + std::to_string(::getpid()) +
                                      "." + std::to_string(nanoseconds) + ".pending")};
  bool created = false;
  auto written = write_new_file(pending.path, content, created);
  if (!written) {
    // Removes the partial file only if this call created it; when open itself failed, the path is
    // left alone.
    if (created) ::unlink(pending.path.c_str());
    return Pending::failure(write_error(written.error()));
  }
  return Pending::success(std::move(pending));
}

Result<void> publish_pending_backup_file(const PendingBackupFile& pending, std::string_view name) {
  const std::filesystem::path folder = pending.path.parent_path();
  // The final name is in the pending file's own folder, so the rename stays within one file
  // system.
  auto moved = move_to_final_name(pending.path, folder / name);
  if (!moved) return Result<void>::failure(write_error(moved.error()));
  // Flush errors are ignored, because the rename has already succeeded.
  flush_folder(folder);
  return Result<void>::success();
}

void discard_pending_backup_file(const PendingBackupFile& pending) {
  ::unlink(pending.path.c_str());
}

Result<void> write_backup_file(const std::filesystem::path& data_dir, std::string_view name,
                               std::string_view content) {
  auto pending = write_pending_backup_file(data_dir, name, content);
  if (!pending) return Result<void>::failure(pending.error());
  auto published = publish_pending_backup_file(pending.value(), name);
  // When publishing fails, for example because the target exists, the pending file is deleted so
  // nothing is left behind.
  if (!published) discard_pending_backup_file(pending.value());
  return published;
}

}  // namespace ivra
