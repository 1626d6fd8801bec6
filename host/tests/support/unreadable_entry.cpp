/*
 * Builds a very deep data folder with a "backups" folder inside and a stray entry with a
 * 250-character name, keeping a descriptor on the backups folder so the entry is made and removed
 * relative to it.
 */
#include "support/unreadable_entry.h"

#include <fcntl.h>
#include <limits.h>
#include <unistd.h>

#include <stdexcept>

namespace ivra::testing {

UnreadableEntry::UnreadableEntry(const std::filesystem::path& base) : name_(250, 'n') {
  data_dir_ = base;
  const std::string component(200, 'd');
  while (data_dir_.string().size() < PATH_MAX - 300) data_dir_ /= component;
  std::filesystem::create_directories(data_dir_ / "backups");
  backups_fd_ = ::open((data_dir_ / "backups").c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (backups_fd_ < 0) throw std::runtime_error("cannot open the deep backups folder");
  // openat with the short name works where the full path would be too long.
  int stray = ::openat(backups_fd_, name_.c_str(), O_CREAT | O_WRONLY | O_CLOEXEC, 0644);
  if (stray < 0) throw std::runtime_error("cannot create the stray entry");
  ::close(stray);
}

UnreadableEntry::~UnreadableEntry() {
  ::unlinkat(backups_fd_, name_.c_str(), 0);
  ::close(backups_fd_);
}

}  // namespace ivra::testing
