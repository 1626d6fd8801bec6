#pragma once

#include <cstdint>
#include <string>

namespace ivra {

// One backup copy as listed for the UI.
struct BackupInfo {
  std::string name;
  // Last-modification time, UTC, RFC 3339 with milliseconds and Z.
  std::string created_at;
  std::uint64_t size;
};

}  // namespace ivra
