#pragma once

#include <webkit2/webkit2.h>

namespace ivra::platform {

// The web context of the main window, with its settings: the page's own storage (local
// storage, IndexedDB) apart from the data folder, no resource caches (the page comes from
// memory), memory-pressure limits, Brazilian Portuguese as the page's language, and WebDriver
// automation when asked. Must be the first web context of the process; the caller owns the
// reference.
WebKitWebContext* new_web_context(bool automation);

// The settings of the main window's web view: engine features the page never uses are off.
void apply_view_settings(WebKitWebView* view);

}  // namespace ivra::platform
