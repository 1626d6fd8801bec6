// Gives freed heap memory back to the system once the page has been quiet for a while, after
// letting the host release what it keeps between calls.
#pragma once

#include <glib.h>

#include <functional>
#include <utility>

namespace ivra::platform {

// The workspace text passes through the host on every load and save (megabytes for a large
// workspace); glibc keeps what those copies freed for later allocations unless told otherwise,
// so the program would go on holding its largest burst. Main thread only.
class IdleMemoryTrim {
 public:
  IdleMemoryTrim() = default;
  IdleMemoryTrim(const IdleMemoryTrim&) = delete;
  IdleMemoryTrim& operator=(const IdleMemoryTrim&) = delete;
  ~IdleMemoryTrim();

  // Runs before each trim: frees what the host keeps for its next calls.
  void set_release(std::function<void()> release) { release_ = std::move(release); }

  // Something happened (a page load, a call): trim once nothing more has happened for a while.
  void poke();

 private:
  static gboolean on_quiet(gpointer self);

  std::function<void()> release_;
  guint source_ = 0;
};

}  // namespace ivra::platform
