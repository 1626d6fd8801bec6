// Baseline of the start-up benchmark: a bare WebKitGTK window that loads an empty page from a
// custom scheme, with the same start-up probe as the program, and nothing else.
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include "platform/gtk/startup_probe.h"

namespace {

constexpr const char* kEmptyPage =
    "<!doctype html><meta charset=\"utf-8\"><title></title><main "
    "id=\"main-content\"><h1></h1></main>";

void serve(WebKitURISchemeRequest* request, gpointer) {
  GInputStream* body = g_memory_input_stream_new_from_data(kEmptyPage, -1, nullptr);
  webkit_uri_scheme_request_finish(request, body, -1, "text/html");
  g_object_unref(body);
}

}  // namespace

int main() {
  g_set_prgname("startup-baseline");
  if (!gtk_init_check(nullptr, nullptr)) return 1;
  WebKitWebContext* context = webkit_web_context_new();
  webkit_web_context_register_uri_scheme(context, "baseline", serve, nullptr, nullptr);
  WebKitUserContentManager* content = webkit_user_content_manager_new();
  ivra::platform::install_startup_probe(content);
  GtkWidget* view = GTK_WIDGET(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", context,
                                            "user-content-manager", content, nullptr));
  GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  // The program's own initial size, so that both paint the same area.
  gtk_window_set_default_size(GTK_WINDOW(window), 1280, 850);
  gtk_container_add(GTK_CONTAINER(window), view);
  g_signal_connect(window, "destroy", G_CALLBACK(gtk_main_quit), nullptr);
  webkit_web_view_load_uri(WEBKIT_WEB_VIEW(view), "baseline://localhost/");
  gtk_widget_show_all(window);
  gtk_main();
  return 0;
}
