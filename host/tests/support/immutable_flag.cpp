/*
 * Sets or clears the Linux immutable inode flag on a path for the lifetime of an ImmutableFlag.
 * The constructor records whether setting succeeded, and the destructor clears the flag only in
 * that case.
 */
#include "support/immutable_flag.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace ivra::testing {
namespace {

bool set_immutable(const std::filesystem::path& path, bool on) {
  // O_RDONLY with O_NONBLOCK opens folders as well as files without blocking on special files.
  int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  int flags = 0;
  // Reads the current flags and writes them back with one bit changed, so other inode flags are
  // kept.
  bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
  if (done) {
    flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
    done = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
  }
  ::close(fd);
  return done;
}

}  // namespace

ImmutableFlag::ImmutableFlag(const std::filesystem::path& path)
    : path_(path), active_(set_immutable(path, true)) {}

ImmutableFlag::~ImmutableFlag() {
  if (active_) set_immutable(path_, false);
}

}  // namespace ivra::testing
