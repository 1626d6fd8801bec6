#pragma once

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

namespace ivra::platform {

// Files the page offers for download (an import template): the learner picks where each one
// goes in the toolkit's save dialog, over `parent`. Under WebDriver automation, where nobody can
// answer a dialog, each goes straight into the user's downloads folder under a name not yet
// taken there.
void handle_page_downloads(WebKitWebContext* context, GtkWindow* parent, bool automation);

}  // namespace ivra::platform
