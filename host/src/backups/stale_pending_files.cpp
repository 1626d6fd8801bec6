/*
 * Reads temporary backup file names and deletes the files whose writing process no longer exists.
 * pending_file_writer strips the leading dot and the ".pending" suffix, then peels the nanoseconds
 * and process id fields off the end. It accepts the name only when the rest is a backup name and
 * both fields are canonical decimals. remove_stale_pending_files walks the folder with that parser
 * and unlinks the matching regular files.
 */
#include "backups/stale_pending_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>

#include "backups/backup_names.h"

namespace ivra {
namespace {

constexpr std::string_view kPendingSuffix = ".pending";

// A decimal number as std::to_string writes it: digits only, no leading zero.
std::optional<std::uint64_t> read_decimal(std::string_view digits) {
  // "0" alone is accepted, while "007" and "" are refused. from_chars into an unsigned type
  // rejects "+" and "-" signs, and it reports an error for values that overflow 64 bits.
  if (digits.empty() || (digits.size() > 1 && digits.front() == '0')) return std::nullopt;
  std::uint64_t value = 0;
  auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
  return value;
}

// Splits "rest.field" at the last dot; false when there is none.
bool split_last_field(std::string_view& rest, std::string_view& field) {
  auto dot = rest.rfind('.');
  if (dot == std::string_view::npos) return false;
  field = rest.substr(dot + 1);
  rest = rest.substr(0, dot);
  return true;
}

bool writer_has_ended(pid_t pid) {
  // Signal 0 only probes whether the process exists. Only ESRCH counts as ended; EPERM means the
  // process exists under another owner, so its file is kept.
  return ::kill(pid, 0) != 0 && errno == ESRCH;
}

struct DirectoryCloser {
  void operator()(DIR* directory) const { ::closedir(directory); }
};

}  // namespace

std::optional<pid_t> pending_file_writer(std::string_view name) {
  if (!name.starts_with('.') || !name.ends_with(kPendingSuffix)) return std::nullopt;
  // Example: ".N.4321.99.pending" leaves "N.4321.99". The two splits then give nanoseconds "99",
  // process id "4321" and the final name "N". The fields are peeled from the right, so dots inside
  // the final name do not matter.
  std::string_view rest = name.substr(1, name.size() - 1 - kPendingSuffix.size());
  std::string_view nanoseconds;
  std::string_view pid;
  if (!split_last_field(rest, nanoseconds) || !split_last_field(rest, pid)) return std::nullopt;
  if (!is_backup_name(rest) || !read_decimal(nanoseconds)) return std::nullopt;
  auto number = read_decimal(pid);
  // A process id of 0 is refused because kill with pid 0 addresses the caller's process group, not
  // a single process. Values above pid_t's maximum are refused so that the cast below cannot wrap.
  if (!number || *number == 0 ||
      *number > static_cast<std::uint64_t>(std::numeric_limits<pid_t>::max())) {
    return std::nullopt;
  }
  return static_cast<pid_t>(*number);
}

void remove_stale_pending_files(const std::filesystem::path& backups_folder) {
  // If the folder cannot be opened, nothing is done.
  std::unique_ptr<DIR, DirectoryCloser> directory(::opendir(backups_folder.c_str()));
  if (!directory) return;
  const int folder_fd = ::dirfd(directory.get());
  while (const dirent* entry = ::readdir(directory.get())) {
    auto writer = pending_file_writer(entry->d_name);
    if (!writer || !writer_has_ended(*writer)) continue;
    struct stat metadata;
    // Checked relative to the folder's descriptor without following links, so a link or directory
    // that matches the pattern is left alone.
    if (::fstatat(folder_fd, entry->d_name, &metadata, AT_SYMLINK_NOFOLLOW) != 0 ||
        !S_ISREG(metadata.st_mode)) {
      continue;
    }
    (void)::unlinkat(folder_fd, entry->d_name, 0);
  }
}

}  // namespace ivra
