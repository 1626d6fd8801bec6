#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "common/host_state.h"
#include "support/temp_dir.h"

namespace ivra::testing {

// The smallest document the host accepts, with the given revision and an optional extra
// member to tell documents apart ("note": tag).
std::string workspace_json(std::uint64_t revision, const std::string& tag = "");

// A UTC instant from its parts, for the injected clock.
std::chrono::system_clock::time_point utc(int year, unsigned month, unsigned day, int hour = 12,
                                          int minute = 0, int second = 0,
                                          std::chrono::nanoseconds fraction = {});

// A test with its own empty data folder (not yet created on disk: `data_dir()` lies inside a
// temporary folder) and a HostState over it whose clock the test can set.
class DataFolderTest : public ::testing::Test {
 protected:
  DataFolderTest();

  const std::filesystem::path& data_dir() const { return state_->data_dir; }
  std::filesystem::path backups() const { return data_dir() / "backups"; }
  // The names in the backups folder, sorted.
  std::vector<std::string> backup_entries() const;
  HostState& state() { return *state_; }
  std::shared_ptr<HostState> shared_state() { return state_; }
  void set_now(std::chrono::system_clock::time_point now);

 private:
  TempDir temp_;
  std::shared_ptr<HostState> state_;
};

}  // namespace ivra::testing
