/*
 * Keeps one running copy per id and lets later launches hand it an activation.
 * InstanceClaim::claim takes an exclusive non-blocking flock on <id>.lock in the runtime folder.
 * The copy that gets the lock also listens on <id>.socket, and InstanceLock owns both descriptors.
 * A launch that finds the lock held calls request_activation, which connects and sends one line,
 * "activate" with an optional startup id. The holder takes each line through accept_activation.
 */
#include "app/single_instance.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace ivra {

namespace {

constexpr std::string_view kActivate = "activate";
// Startup ids are short printable tokens; a longer line is no activation.
constexpr std::size_t kMaxStartupId = 256;
// 8 bytes for "activate", 1 space, up to 256 token bytes and the newline make 266 bytes; reading
// stops once more has arrived.
constexpr std::size_t kMaxLine = kActivate.size() + 1 + kMaxStartupId + 1;

bool is_plain_token(std::string_view text) {
  // Only bytes from '!' to '~' pass, so spaces, control characters and non-ASCII bytes all
  // disqualify a token.
  return !text.empty() && text.size() <= kMaxStartupId &&
         std::all_of(text.begin(), text.end(), [](char c) { return c > ' ' && c < 0x7f; });
}

std::filesystem::path socket_path(const std::filesystem::path& dir, std::string_view id) {
  return dir / (std::string(id) + ".socket");
}

std::optional<sockaddr_un> unix_address(const std::filesystem::path& path) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const auto& text = path.native();
  // The path and its terminating NUL must fit sun_path; a longer path yields no address and so no
  // socket.
  if (text.size() >= sizeof(address.sun_path)) return std::nullopt;
  std::memcpy(address.sun_path, text.c_str(), text.size() + 1);
  return address;
}

int listen_on(const std::filesystem::path& path) {
  const auto address = unix_address(path);
  if (!address) return -1;
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (fd < 0) return -1;
  // We hold the lock, so a socket file here belongs to a copy that is gone.
  unlink(path.c_str());
  // The owner-only umask gives the socket file owner-only permissions; it is restored right after
  // bind.
  const mode_t previous = umask(0077);
  const bool bound =
      bind(fd, reinterpret_cast<const sockaddr*>(&*address), sizeof(sockaddr_un)) == 0;
  umask(previous);
  if (!bound || listen(fd, 8) != 0) {
    close(fd);
    return -1;
  }
  return fd;
}

bool peer_is_same_user(int fd) {
  ucred credentials{};
  socklen_t size = sizeof(credentials);
  if (getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &credentials, &size) != 0) return false;
  // Connections from other users, or whose credentials cannot be read, give no activation.
  return credentials.uid == getuid();
}

// One line: "activate", or "activate <startup id>". A startup id that is not a plain token is
// dropped; the activation itself stands.
std::optional<Activation> read_activation(int fd) {
  timeval timeout{1, 0};
  // A silent peer ends the read after one second instead of blocking the caller.
  setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof(timeout));
  std::string received;
  char buffer[128];
  while (received.find('\n') == std::string::npos && received.size() <= kMaxLine) {
    const ssize_t count = read(fd, buffer, sizeof(buffer));
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) break;
    received.append(buffer, static_cast<std::size_t>(count));
  }
  const auto end = received.find('\n');
  // Exactly one newline-terminated line is accepted: no newline, or bytes after it, rejects the
  // whole message.
  if (end == std::string::npos || end + 1 != received.size()) return std::nullopt;
  const std::string_view line(received.data(), end);
  if (line == kActivate) return Activation{};
  if (!line.starts_with(kActivate) || line.substr(kActivate.size(), 1) != " ") return std::nullopt;
  const auto startup_id = line.substr(kActivate.size() + 1);
  // For "activate a b" the token "a b" contains a space, so the activation stands with an empty
  // startup id.
  return Activation{is_plain_token(startup_id) ? std::string(startup_id) : std::string()};
}

}  // namespace

InstanceLock::InstanceLock(InstanceLock&& other) noexcept
    : lock_fd_(other.lock_fd_), listen_fd_(other.listen_fd_) {
  // The moved-from lock gives up both descriptors so its destructor closes nothing.
  other.lock_fd_ = -1;
  other.listen_fd_ = -1;
}

InstanceLock::~InstanceLock() {
  if (listen_fd_ >= 0) close(listen_fd_);
  // Closing the lock descriptor releases the flock, letting the next launch claim the id.
  if (lock_fd_ >= 0) close(lock_fd_);
}

std::optional<Activation> InstanceLock::accept_activation() {
  // A claim whose socket could not be set up keeps the lock with no listener and reports no
  // activations.
  if (listen_fd_ < 0) return std::nullopt;
  // The listening socket is non-blocking, so with no pending connection this returns at once.
  const int fd = accept4(listen_fd_, nullptr, nullptr, SOCK_CLOEXEC);
  if (fd < 0) return std::nullopt;
  // Blocking reads with a timeout: the peer writes its one line right after connecting.
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  auto activation = peer_is_same_user(fd) ? read_activation(fd) : std::nullopt;
  close(fd);
  return activation;
}

InstanceClaim InstanceClaim::claim(const std::filesystem::path& runtime_dir, std::string_view id) {
  InstanceClaim result;
  std::error_code error;
  std::filesystem::create_directories(runtime_dir, error);
  const auto lock_path = runtime_dir / (std::string(id) + ".lock");
  const int lock_fd = open(lock_path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (lock_fd < 0) {
    result.problem = lock_path.string() + ": " + std::strerror(errno);
    return result;
  }
  if (flock(lock_fd, LOCK_EX | LOCK_NB) != 0) {
    const int cause = errno;
    close(lock_fd);
    // EWOULDBLOCK means another copy holds the lock: the claim comes back with neither a lock nor
    // a problem.
    if (cause != EWOULDBLOCK) result.problem = lock_path.string() + ": " + std::strerror(cause);
    return result;
  }
  result.lock.emplace(InstanceLock(lock_fd, listen_on(socket_path(runtime_dir, id))));
  return result;
}

bool request_activation(const std::filesystem::path& runtime_dir, std::string_view id,
                        std::string_view startup_id) {
  const auto address = unix_address(socket_path(runtime_dir, id));
  if (!address) return false;
  std::string line(kActivate);
  // A startup id that is not a plain token is left off rather than failing the request.
  if (is_plain_token(startup_id)) line.append(" ").append(startup_id);
  line += '\n';
  // The running copy may have taken the lock a moment ago and not be listening yet.
  for (int attempt = 0; attempt < 50; ++attempt) {
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    if (connect(fd, reinterpret_cast<const sockaddr*>(&*address), sizeof(sockaddr_un)) == 0) {
      const bool sent = write(fd, line.data(), line.size()) == static_cast<ssize_t>(line.size());
      close(fd);
      return sent;
    }
    close(fd);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return false;
}

std::string launcher_startup_id() {
  for (const char* name : {"XDG_ACTIVATION_TOKEN", "DESKTOP_STARTUP_ID"}) {
    const char* value = std::getenv(name);
    // XDG_ACTIVATION_TOKEN wins when plain; otherwise DESKTOP_STARTUP_ID is tried, and if neither
    // is plain the result is empty.
    if (value != nullptr && is_plain_token(value)) return value;
  }
  return {};
}

}  // namespace ivra
