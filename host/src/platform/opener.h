#pragma once

#include <filesystem>
#include <string>

#include "common/result.h"

namespace ivra::platform {

// Opens things with the user's default handler, without a shell or command line.
// Blocking; thread-safe; call it from the worker pool, never from the main thread.
class Opener {
 public:
  virtual ~Opener() = default;
  // A web address (http or https). The error is the system's own text.
  virtual Result<void> open_address(const std::string& address) = 0;
  // A folder, shown in the file manager. The error is the system's own text.
  virtual Result<void> open_folder(const std::filesystem::path& folder) = 0;
};

}  // namespace ivra::platform
