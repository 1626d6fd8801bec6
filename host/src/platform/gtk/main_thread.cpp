/*
 * Posts `work` to the default main context; it is heap-owned, runs once, and is deleted by the
 * destroy notify after it runs.
 */
#include "platform/gtk/main_thread.h"

#include <glib.h>

#include <utility>

namespace ivra::platform {

void on_main_thread(std::function<void()> work) {
  auto* owned = new std::function<void()>(std::move(work));
  g_main_context_invoke_full(
      nullptr, G_PRIORITY_DEFAULT,
      [](gpointer data) -> gboolean {
        (*static_cast<std::function<void()>*>(data))();
        // Returning G_SOURCE_REMOVE makes the callback run only once.
        return G_SOURCE_REMOVE;
      },
      owned, [](gpointer data) { delete static_cast<std::function<void()>*>(data); });
}

}  // namespace ivra::platform
