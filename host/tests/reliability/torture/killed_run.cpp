/*
 * Runs a worker with its standard output on a pipe and reads what it prints until the kill point.
 * It then kills the worker with SIGKILL, drains the pipe and reaps the process. read_until counts
 * newlines to know how many operations were acknowledged. From that point it waits only the extra
 * delay, and it never waits past an overall limit.
 */
#include "torture/killed_run.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <optional>
#include <stdexcept>

extern char** environ;

namespace ivra::torture {
namespace {

// Gives everything the worker printed up to the kill point or `limit` after it started.
std::string read_until(int fd, const KillPoint& kill_point, std::chrono::seconds limit) {
  using Clock = std::chrono::steady_clock;
  const auto give_up = Clock::now() + limit;
  std::optional<Clock::time_point> kill_at;
  std::string output;
  while (true) {
    // With operations 2 and delay 300 ms, the timer starts once the second newline has arrived,
    // and reading goes on for 300 ms more. With operations 0, it starts on the first pass.
    if (!kill_at && std::count(output.begin(), output.end(), '\n') >= kill_point.operations) {
      kill_at = Clock::now() + kill_point.delay;
    }
    const auto deadline = kill_at ? std::min(*kill_at, give_up) : give_up;
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    if (left.count() <= 0) return output;
    pollfd ready{fd, POLLIN, 0};
    // A timeout or an interrupted poll loops back, so the remaining time is recomputed and the
    // loop returns once it reaches zero.
    if (::poll(&ready, 1, static_cast<int>(left.count())) <= 0) continue;
    char buffer[4096];
    ssize_t count = ::read(fd, buffer, sizeof buffer);
    // A read of 0 means every write end is closed, which happens only when the worker has exited.
    if (count <= 0) return output;  // the worker stopped by itself
    output.append(buffer, static_cast<std::size_t>(count));
  }
}

}  // namespace

std::string run_and_kill(const std::filesystem::path& worker, const std::filesystem::path& data_dir,
                         const KillPoint& kill_point) {
  int pipe_fds[2];
  // Both ends are close-on-exec so the worker does not inherit the read end; the dup2 action still
  // gives it a stdout copy of the write end.
  if (::pipe2(pipe_fds, O_CLOEXEC) != 0) throw std::runtime_error("pipe");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipe_fds[1], STDOUT_FILENO);
  std::string worker_path = worker.string();
  std::string folder = data_dir.string();
  char* argv[] = {worker_path.data(), folder.data(), nullptr};
  pid_t pid = 0;
  int spawned = posix_spawn(&pid, worker_path.c_str(), &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(pipe_fds[1]);
  if (spawned != 0) throw std::runtime_error("cannot start " + worker_path);

  std::string output = read_until(pipe_fds[0], kill_point, std::chrono::seconds(120));
  ::kill(pid, SIGKILL);
  // What was written before the kill is still in the pipe.
  char buffer[4096];
  ssize_t count;
  // The worker's write end closed when it died, so this drains the buffered lines and stops at end
  // of file.
  while ((count = ::read(pipe_fds[0], buffer, sizeof buffer)) > 0) {
    output.append(buffer, static_cast<std::size_t>(count));
  }
  ::close(pipe_fds[0]);
  // Reaping prevents a zombie from holding the pid between trials.
  int status = 0;
  ::waitpid(pid, &status, 0);
  return output;
}

}  // namespace ivra::torture
