#pragma once

#include <chrono>
#include <filesystem>
#include <string>

namespace ivra::torture {

// When to kill a worker: after it has acknowledged `operations` operations (so every trial
// moves the workspace on, however slow the machine), plus `delay`.
struct KillPoint {
  int operations;
  std::chrono::milliseconds delay;
};

// Runs `worker` on `data_dir`, kills it with SIGKILL at `kill_point` (or after two minutes,
// or when it ends by itself) and gives everything it printed before it died.
std::string run_and_kill(const std::filesystem::path& worker, const std::filesystem::path& data_dir,
                         const KillPoint& kill_point);

}  // namespace ivra::torture
