#pragma once

#include <string>

#include "common/result.h"

namespace ivra::platform {

// Desktop notifications. Blocking (they talk to a notification server); thread-safe; call them
// from the worker pool.
class Notifier {
 public:
  virtual ~Notifier() = default;
  // True when a notification server answers, that is, notifications can be shown.
  virtual bool server_available() = 0;
  // Hands one notification to the server; fails with the system's text when it was not taken.
  virtual Result<void> show(const std::string& title, const std::string& body) = 0;
};

}  // namespace ivra::platform
