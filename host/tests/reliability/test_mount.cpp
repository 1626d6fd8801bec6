/*
 * Creates a mount for one test inside a private mount namespace. Both factories first make sure
 * the namespace exists, then mount. They return a TestMount whose error is empty when mounted and
 * holds the reason otherwise. The destructor detaches only mounts that were made.
 */
#include "test_mount.h"

#include <sched.h>
#include <sys/mount.h>

#include <cerrno>
#include <cstring>

namespace ivra::testing {
namespace {

// Gives the process its own mount namespace once; empty when done, else the reason.
std::string own_mount_namespace() {
  // The static lambda runs once per process, so later calls return the first result, including a
  // failure, without trying again.
  static const std::string error = [] {
    if (::unshare(CLONE_NEWNS) != 0) return "unshare: " + std::string(std::strerror(errno));
    // Making every mount under / private keeps this test's mounts from propagating back to the
    // host's namespace.
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
      return "mount --make-rprivate /: " + std::string(std::strerror(errno));
    }
    return std::string();
  }();
  return error;
}

std::string failure(const char* what) {
  return std::string(what) + ": " + std::strerror(errno);
}

}  // namespace

TestMount TestMount::small_disk(const std::filesystem::path& target, std::size_t size_bytes) {
  std::string error = own_mount_namespace();
  if (error.empty()) {
    const std::string options = "size=" + std::to_string(size_bytes);
    if (::mount("tmpfs", target.c_str(), "tmpfs", 0, options.c_str()) != 0) {
      error = failure("mount tmpfs");
    }
  }
  return TestMount(target, error);
}

TestMount TestMount::read_only(const std::filesystem::path& target) {
  std::string error = own_mount_namespace();
  // Bind-mounts the folder over itself first, because the read-only flag can then be set by
  // remounting that bind.
  if (error.empty() && ::mount(target.c_str(), target.c_str(), nullptr, MS_BIND, nullptr) != 0) {
    error = failure("mount --bind");
  }
  if (error.empty() &&
      ::mount(nullptr, target.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0) {
    // A failed remount would leave a writable bind in place, so the bind is detached before
    // returning the error.
    error = failure("mount -o remount,ro");
    ::umount2(target.c_str(), MNT_DETACH);
  }
  return TestMount(target, error);
}

TestMount::TestMount(TestMount&& other) noexcept
    : target_(std::move(other.target_)), error_(std::move(other.error_)) {
  // Marks the source as not mounted, so its destructor leaves the mount to the new owner.
  other.error_ = "moved";
}

TestMount::~TestMount() {
  if (mounted()) ::umount2(target_.c_str(), MNT_DETACH);
}

}  // namespace ivra::testing
