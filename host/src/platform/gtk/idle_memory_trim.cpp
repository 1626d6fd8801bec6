#include "platform/gtk/idle_memory_trim.h"

#include <malloc.h>

namespace ivra::platform {

namespace {

// Long enough that a burst of calls (the start, a timer's checkpoints a second apart) trims
// once, after it, rather than between its calls.
constexpr guint kQuietSeconds = 5;

}  // namespace

IdleMemoryTrim::~IdleMemoryTrim() {
  if (source_ != 0) g_source_remove(source_);
}

void IdleMemoryTrim::poke() {
  if (source_ != 0) g_source_remove(source_);
  source_ = g_timeout_add_seconds(kQuietSeconds, on_quiet, this);
}

gboolean IdleMemoryTrim::on_quiet(gpointer self) {
  auto* trim = static_cast<IdleMemoryTrim*>(self);
  trim->source_ = 0;
  if (trim->release_) trim->release_();
  malloc_trim(0);
  return G_SOURCE_REMOVE;
}

}  // namespace ivra::platform
