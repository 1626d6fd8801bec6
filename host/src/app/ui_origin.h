#pragma once

#include <optional>

#include "platform/address.h"

namespace ivra {

// The UI's own origins: ivra://localhost, and http(s)://ivra.localhost without a port.
bool is_ui_origin(const platform::Address& address);

struct NavigationVerdict {
  bool allow;
  // Hand the address to the system's browser (external http or https).
  bool open_in_browser;
};

// A navigation of the main window. An address that does not parse is denied.
NavigationVerdict decide_navigation(const std::optional<platform::Address>& address);

// A request for a new window: never allowed; external http(s) goes to the browser.
NavigationVerdict decide_new_window(const std::optional<platform::Address>& address);

}  // namespace ivra
