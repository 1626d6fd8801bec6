#pragma once

#include <string>
#include <system_error>

namespace ivra {

// The operating system's own message for an errno value.
inline std::string system_error_text(int error_number) {
  return std::system_category().message(error_number);
}

}  // namespace ivra
