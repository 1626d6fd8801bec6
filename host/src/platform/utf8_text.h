#pragma once

#include <string>

namespace ivra::platform {

// The text in valid UTF-8, as the page will decode it: each byte that does not start a valid
// sequence, and each NUL, becomes U+FFFD.
std::string valid_utf8(std::string text);

}  // namespace ivra::platform
