#pragma once

#include <webkit2/webkit2.h>

namespace ivra::platform {

// The web context of the main window, with its settings: the page's own storage (local
// storage, IndexedDB) apart from the data folder, and WebDriver automation when asked.
// The caller owns the reference.
WebKitWebContext* new_web_context(bool automation);

// The settings of the main window's web view.
void apply_view_settings(WebKitWebView* view);

}  // namespace ivra::platform
