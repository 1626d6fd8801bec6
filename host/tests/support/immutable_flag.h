#pragma once

#include <filesystem>

namespace ivra::testing {

// Marks a file or folder immutable (chattr +i) for its lifetime: even root can then neither
// change, delete nor add entries to it. This is how the tests, which run as root, make a
// folder truly unwritable. `active()` is false when the file system or the process cannot
// set the flag; tests then skip.
class ImmutableFlag {
 public:
  explicit ImmutableFlag(const std::filesystem::path& path);
  ~ImmutableFlag();
  ImmutableFlag(const ImmutableFlag&) = delete;
  ImmutableFlag& operator=(const ImmutableFlag&) = delete;

  bool active() const { return active_; }

 private:
  std::filesystem::path path_;
  bool active_ = false;
};

}  // namespace ivra::testing
