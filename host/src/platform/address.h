#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace ivra::platform {

// The parts of an absolute address that decide where a navigation may go.
struct Address {
  std::string scheme;  // lower case
  std::string host;    // lower case; empty when the address has none
  // The explicit port, when the text names one other than the scheme's default (as a WHATWG
  // URL parser reports it: "https://host:443/" has no port).
  std::optional<int> port;
};

// Parses an absolute address; nullopt when the text is not one.
std::optional<Address> parse_address(std::string_view text);

}  // namespace ivra::platform
