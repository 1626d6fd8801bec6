/*
 * Tests the single-instance guard in a temporary runtime folder. The first claim holds a lock and
 * a listening socket. A later claim gets no lock and no problem, which marks another running copy.
 * request_activation then sends a line that the holder's accept_activation turns into an
 * Activation, carrying the launcher's startup id when it is well formed. Malformed lines are
 * ignored, a stale socket left by an ended copy is replaced, and a folder that cannot be used is
 * reported as a problem.
 */
#include "app/single_instance.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <thread>

#include "support/temp_dir.h"

namespace ivra {
namespace {

constexpr const char* kId = "app.ivra.workspace";

// Waits up to 2000 ms and is true only when poll reports the one watched descriptor as readable.
bool readable_soon(int fd) {
  pollfd watched{fd, POLLIN, 0};
  return poll(&watched, 1, 2000) == 1;
}

TEST(SingleInstanceTest, ASecondCopyHandsOverToTheRunningOne) {
  testing::TempDir runtime;
  auto first = InstanceClaim::claim(runtime.path(), kId);
  ASSERT_TRUE(first.lock.has_value()) << first.problem;
  ASSERT_GE(first.lock->listen_fd(), 0);

  auto second = InstanceClaim::claim(runtime.path(), kId);
  EXPECT_FALSE(second.lock.has_value());
  // An empty problem tells "another copy runs" apart from a failure, which fills problem.
  EXPECT_TRUE(second.problem.empty()) << second.problem;

  ASSERT_TRUE(request_activation(runtime.path(), kId));
  ASSERT_TRUE(readable_soon(first.lock->listen_fd()));
  auto activation = first.lock->accept_activation();
  ASSERT_TRUE(activation.has_value());
  EXPECT_EQ(activation->startup_id, "");

  // The launcher's startup id of the later copy travels with its request.
  const std::string startup_id = "gnome-shell/Ivra/4242-0-host_TIME123456";
  ASSERT_TRUE(request_activation(runtime.path(), kId, startup_id));
  ASSERT_TRUE(readable_soon(first.lock->listen_fd()));
  activation = first.lock->accept_activation();
  ASSERT_TRUE(activation.has_value());
  EXPECT_EQ(activation->startup_id, startup_id);
}

// Sends `line` on the running copy's socket and tells what the running copy made of it.
std::optional<Activation> activation_for(const std::string& line) {
  testing::TempDir runtime;
  auto first = InstanceClaim::claim(runtime.path(), kId);
  EXPECT_TRUE(first.lock.has_value());
  const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const auto path = (runtime.path() / (std::string(kId) + ".socket")).string();
  std::strcpy(address.sun_path, path.c_str());
  EXPECT_EQ(connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
  EXPECT_EQ(write(fd, line.data(), line.size()), static_cast<ssize_t>(line.size()));
  close(fd);
  EXPECT_TRUE(readable_soon(first.lock->listen_fd()));
  return first.lock->accept_activation();
}

TEST(SingleInstanceTest, OtherMessagesDoNotActivateAndAnOddStartupIdIsDropped) {
  // None of these is a single line of exactly "activate", with an optional id, ended by one
  // newline.
  for (const char* line :
       {"quit\n", "activate", "activated\n", "activate\nactivate\n", "activate x\n\n"}) {
    EXPECT_FALSE(activation_for(line).has_value()) << line;
  }
  const std::string too_long = "activate " + std::string(2000, 'x') + "\n";
  EXPECT_FALSE(activation_for(too_long).has_value());
  // These still activate, but an empty id, one with spaces, tabs or control characters, or one
  // with non-ASCII letters is replaced by an empty id.
  for (const char* line : {"activate \n", "activate a b\n", "activate a\tb\n",
                           "activate \x1b]0;x\x07\n", "activate ação\n"}) {
    auto activation = activation_for(line);
    ASSERT_TRUE(activation.has_value()) << line;
    EXPECT_EQ(activation->startup_id, "") << line;
  }
}

TEST(SingleInstanceTest, TheLockIsFreeAgainWhenTheRunningCopyEndsAndAStaleSocketIsReplaced) {
  testing::TempDir runtime;
  {
    auto first = InstanceClaim::claim(runtime.path(), kId);
    ASSERT_TRUE(first.lock.has_value());
  }
  // The socket file of the ended copy is still there, with nobody listening.
  ASSERT_TRUE(std::filesystem::exists(runtime.path() / (std::string(kId) + ".socket")));

  auto next = InstanceClaim::claim(runtime.path(), kId);
  ASSERT_TRUE(next.lock.has_value());
  // The request runs on another thread while this one waits for the socket and accepts.
  std::thread asker([&] { EXPECT_TRUE(request_activation(runtime.path(), kId)); });
  ASSERT_TRUE(readable_soon(next.lock->listen_fd()));
  EXPECT_TRUE(next.lock->accept_activation().has_value());
  asker.join();
}

TEST(SingleInstanceTest, AnUnusableFolderIsReportedSoTheCopyRunsUnguarded) {
  testing::TempDir temp;
  testing::write_file(temp.path() / "file", "x");
  // A path below a regular file cannot become a folder, so the claim fails with a problem and no
  // lock.
  auto claim = InstanceClaim::claim(temp.path() / "file" / "run", kId);
  EXPECT_FALSE(claim.lock.has_value());
  EXPECT_FALSE(claim.problem.empty());
}

}  // namespace
}  // namespace ivra
