#pragma once

#include <filesystem>
#include <string>
#include <utility>

namespace ivra::testing {

// A file system mounted for one test, in a mount namespace of the test process's own (so a
// test that dies leaves nothing mounted on the machine). Needs root; `error()` says why a
// mount could not be made, and tests then skip with it.
class TestMount {
 public:
  // A tmpfs of `size_bytes` at `target`.
  static TestMount small_disk(const std::filesystem::path& target, std::size_t size_bytes);
  // `target` mounted read-only over itself.
  static TestMount read_only(const std::filesystem::path& target);

  ~TestMount();
  TestMount(TestMount&& other) noexcept;
  TestMount(const TestMount&) = delete;
  TestMount& operator=(const TestMount&) = delete;
  TestMount& operator=(TestMount&&) = delete;

  bool mounted() const { return error_.empty(); }
  const std::string& error() const { return error_; }

 private:
  TestMount(std::filesystem::path target, std::string error)
      : target_(std::move(target)), error_(std::move(error)) {}

  std::filesystem::path target_;
  std::string error_;
};

}  // namespace ivra::testing
