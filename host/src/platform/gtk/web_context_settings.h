// The web engine's settings for one window that shows one embedded, single-page document:
// what the program turns off or sizes down, and the language the page is spoken to in.
#pragma once

#include <webkit2/webkit2.h>

namespace ivra::platform {

// A web context over `data` (which it references) for the main window: no memory or disk cache
// (the page comes from memory), memory-pressure limits, Brazilian Portuguese as the page's
// language (navigator.language, and the format of native date and number controls), no spell
// checking. Must be the first web context of the process.
WebKitWebContext* new_main_web_context(WebKitWebsiteDataManager* data);

// The view's settings: engine features the page never uses are off, so the web process does not
// load or keep them.
void apply_main_view_settings(WebKitSettings* settings);

}  // namespace ivra::platform
