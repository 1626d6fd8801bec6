#pragma once

#include <ostream>
#include <string>

#include "platform/opener.h"

namespace ivra {

// Hands an external web address to the system's browser. Blocking: run it on the worker pool.
// A failure is only written to `errors`; the page is not told.
void open_in_browser(platform::Opener& opener, const std::string& address, std::ostream& errors);

}  // namespace ivra
