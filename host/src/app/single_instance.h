#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace ivra {

// One running copy per user, without D-Bus: the running copy holds an exclusive flock on
// "<id>.lock" in the runtime folder and listens on the Unix socket "<id>.socket" beside it.
// A later copy fails to take the lock, connects, says "activate" and exits. The kernel drops
// the lock of a killed copy; its stale socket file is replaced by the next running copy.
class InstanceLock {
 public:
  InstanceLock(InstanceLock&& other) noexcept;
  InstanceLock& operator=(InstanceLock&&) = delete;
  InstanceLock(const InstanceLock&) = delete;
  InstanceLock& operator=(const InstanceLock&) = delete;
  ~InstanceLock();

  // The listening socket, to watch for readability; -1 when listening could not be set up
  // (the lock still keeps other copies out).
  int listen_fd() const { return listen_fd_; }

  // Accepts one waiting connection; true when a copy of this user asked to activate.
  bool accept_activation();

 private:
  friend struct InstanceClaim;
  InstanceLock(int lock_fd, int listen_fd) : lock_fd_(lock_fd), listen_fd_(listen_fd) {}
  int lock_fd_;
  int listen_fd_;
};

struct InstanceClaim {
  // Set when this copy is the running one.
  std::optional<InstanceLock> lock;
  // Why the lock could not be used at all (folder not writable, ...); the copy then runs
  // unguarded.
  std::string problem;

  // Takes the lock, or finds that another copy holds it (lock empty, problem empty).
  static InstanceClaim claim(const std::filesystem::path& runtime_dir, std::string_view id);
};

// Asks the running copy to bring its window forward; waits briefly for it to listen.
// False when it could not be reached.
bool request_activation(const std::filesystem::path& runtime_dir, std::string_view id);

}  // namespace ivra
