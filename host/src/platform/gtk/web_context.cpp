#include "platform/gtk/web_context.h"

namespace ivra::platform {

WebKitWebContext* new_web_context(bool automation) {
  gchar* data_dir = g_build_filename(g_get_user_data_dir(), g_get_prgname(), "webview", nullptr);
  gchar* cache_dir = g_build_filename(g_get_user_cache_dir(), g_get_prgname(), nullptr);
  WebKitWebsiteDataManager* data = webkit_website_data_manager_new(
      "base-data-directory", data_dir, "base-cache-directory", cache_dir, nullptr);
  g_free(data_dir);
  g_free(cache_dir);
  WebKitWebContext* context = webkit_web_context_new_with_website_data_manager(data);
  g_object_unref(data);
  if (automation) webkit_web_context_set_automation_allowed(context, TRUE);
  return context;
}

void apply_view_settings(WebKitWebView* view) {
  WebKitSettings* settings = webkit_web_view_get_settings(view);
  // Let window.open reach the new-window decision, which refuses every new window and hands
  // external addresses to the browser; otherwise the popup blocker would drop them silently.
  webkit_settings_set_javascript_can_open_windows_automatically(settings, TRUE);
  webkit_settings_set_enable_developer_extras(settings, FALSE);
}

}  // namespace ivra::platform
