// Gives freed heap memory back to the system once the page has been quiet for a while.
#pragma once

#include <glib.h>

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

  // Something happened (a page load, a call): trim once nothing more has happened for a while.
  void poke();

 private:
  static gboolean on_quiet(gpointer self);

  guint source_ = 0;
};

}  // namespace ivra::platform
