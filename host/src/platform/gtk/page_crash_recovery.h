#pragma once

#include <webkit2/webkit2.h>

namespace ivra::platform {

// Shows the page again when its web process ended unexpectedly (a crash, the memory limit, a
// kill). The page starts afresh from the stored workspace, as after a restart: a timer it was
// running comes back paused with the time of its last checkpoint. An end the host asked for
// is left alone, and a page that keeps dying at once is not reloaded for ever.
void reload_after_page_crash(WebKitWebView* view, WebKitWebProcessTerminationReason reason);

}  // namespace ivra::platform
