#include "platform/gtk/web_context.h"

namespace ivra::platform {

namespace {

// Above this the engine frees caches and collects garbage more eagerly; far above what one
// 50 MiB workspace needs, so it never slows normal work.
constexpr guint kMemoryLimitMb = 1024;

WebKitMemoryPressureSettings* memory_pressure_settings() {
  WebKitMemoryPressureSettings* settings = webkit_memory_pressure_settings_new();
  webkit_memory_pressure_settings_set_memory_limit(settings, kMemoryLimitMb);
  return settings;
}

}  // namespace

WebKitWebContext* new_web_context(bool automation) {
  // The network process reads its settings when the first data manager starts it.
  WebKitMemoryPressureSettings* network = memory_pressure_settings();
  webkit_website_data_manager_set_memory_pressure_settings(network);
  webkit_memory_pressure_settings_free(network);

  gchar* data_dir = g_build_filename(g_get_user_data_dir(), g_get_prgname(), "webview", nullptr);
  gchar* cache_dir = g_build_filename(g_get_user_cache_dir(), g_get_prgname(), nullptr);
  WebKitWebsiteDataManager* data = webkit_website_data_manager_new(
      "base-data-directory", data_dir, "base-cache-directory", cache_dir, nullptr);
  g_free(data_dir);
  g_free(cache_dir);
  WebKitMemoryPressureSettings* web = memory_pressure_settings();
  auto* context = WEBKIT_WEB_CONTEXT(g_object_new(WEBKIT_TYPE_WEB_CONTEXT, "website-data-manager",
                                                  data, "memory-pressure-settings", web, nullptr));
  webkit_memory_pressure_settings_free(web);
  g_object_unref(data);

  // The page comes from memory: no memory or disk cache of resources.
  webkit_web_context_set_cache_model(context, WEBKIT_CACHE_MODEL_DOCUMENT_VIEWER);
  // Brazilian Portuguese for navigator.language and the native date and number controls.
  const gchar* const languages[] = {"pt-BR", nullptr};
  webkit_web_context_set_preferred_languages(context, languages);
  webkit_web_context_set_spell_checking_enabled(context, FALSE);
  if (automation) webkit_web_context_set_automation_allowed(context, TRUE);
  return context;
}

void apply_view_settings(WebKitWebView* view) {
  WebKitSettings* settings = webkit_web_view_get_settings(view);
  // Let window.open reach the new-window decision, which refuses every new window and hands
  // external addresses to the browser; otherwise the popup blocker would drop them silently.
  webkit_settings_set_javascript_can_open_windows_automatically(settings, TRUE);
  webkit_settings_set_enable_developer_extras(settings, FALSE);
  // Engine features the page never uses, so the web process neither loads nor keeps them.
  webkit_settings_set_enable_webgl(settings, FALSE);
  webkit_settings_set_enable_webaudio(settings, FALSE);
  webkit_settings_set_enable_media_stream(settings, FALSE);
  webkit_settings_set_enable_webrtc(settings, FALSE);
  webkit_settings_set_enable_page_cache(settings, FALSE);
  webkit_settings_set_enable_site_specific_quirks(settings, FALSE);
}

}  // namespace ivra::platform
