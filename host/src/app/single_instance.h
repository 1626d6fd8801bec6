#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace ivra {

// One running copy per user, without D-Bus: the running copy holds an exclusive flock on
// "<id>.lock" in the runtime folder and listens on the Unix socket "<id>.socket" beside it.
// A later copy fails to take the lock, connects, says "activate" (followed by the startup id
// its launcher gave it, if any) and exits. The kernel drops the lock of a killed copy; its stale
// socket file is replaced by the next running copy.
//
// The startup id lets the running copy take the focus the launcher granted to the later one (the
// window manager's focus-stealing rules) and end that launch's busy feedback.

// What a later copy asked for: the window brought forward, with the launcher's startup id
// (empty when it had none, or sent one that is not a plain token).
struct Activation {
  std::string startup_id;
};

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

  // Accepts one waiting connection; set when a copy of this user asked to activate.
  std::optional<Activation> accept_activation();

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

// Asks the running copy to bring its window forward, handing over `startup_id` (may be empty);
// waits briefly for it to listen. False when it could not be reached.
bool request_activation(const std::filesystem::path& runtime_dir, std::string_view id,
                        std::string_view startup_id = {});

// The startup id this copy's launcher gave it: the activation token of Wayland launchers, else
// the X11 startup notification id; empty when started without one.
std::string launcher_startup_id();

}  // namespace ivra
