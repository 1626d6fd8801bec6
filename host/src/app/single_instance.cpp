#include "app/single_instance.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

namespace ivra {

namespace {

constexpr std::string_view kActivate = "activate\n";

std::filesystem::path socket_path(const std::filesystem::path& dir, std::string_view id) {
  return dir / (std::string(id) + ".socket");
}

std::optional<sockaddr_un> unix_address(const std::filesystem::path& path) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const auto& text = path.native();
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
  return credentials.uid == getuid();
}

bool read_activation(int fd) {
  timeval timeout{1, 0};
  setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof(timeout));
  std::string received;
  char buffer[32];
  while (received.size() < kActivate.size()) {
    const ssize_t count = read(fd, buffer, sizeof(buffer));
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) break;
    received.append(buffer, static_cast<std::size_t>(count));
  }
  return received == kActivate;
}

}  // namespace

InstanceLock::InstanceLock(InstanceLock&& other) noexcept
    : lock_fd_(other.lock_fd_), listen_fd_(other.listen_fd_) {
  other.lock_fd_ = -1;
  other.listen_fd_ = -1;
}

InstanceLock::~InstanceLock() {
  if (listen_fd_ >= 0) close(listen_fd_);
  if (lock_fd_ >= 0) close(lock_fd_);
}

bool InstanceLock::accept_activation() {
  if (listen_fd_ < 0) return false;
  const int fd = accept4(listen_fd_, nullptr, nullptr, SOCK_CLOEXEC);
  if (fd < 0) return false;
  // Blocking reads with a timeout: the peer writes its one line right after connecting.
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  const bool activate = peer_is_same_user(fd) && read_activation(fd);
  close(fd);
  return activate;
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
    if (cause != EWOULDBLOCK) result.problem = lock_path.string() + ": " + std::strerror(cause);
    return result;
  }
  result.lock.emplace(InstanceLock(lock_fd, listen_on(socket_path(runtime_dir, id))));
  return result;
}

bool request_activation(const std::filesystem::path& runtime_dir, std::string_view id) {
  const auto address = unix_address(socket_path(runtime_dir, id));
  if (!address) return false;
  // The running copy may have taken the lock a moment ago and not be listening yet.
  for (int attempt = 0; attempt < 50; ++attempt) {
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    if (connect(fd, reinterpret_cast<const sockaddr*>(&*address), sizeof(sockaddr_un)) == 0) {
      const bool sent =
          write(fd, kActivate.data(), kActivate.size()) == static_cast<ssize_t>(kActivate.size());
      close(fd);
      return sent;
    }
    close(fd);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return false;
}

}  // namespace ivra
