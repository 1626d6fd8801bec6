#include "platform/gtk/web_context_settings.h"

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

WebKitWebContext* new_main_web_context(WebKitWebsiteDataManager* data) {
  // The network process reads its settings when the first data manager starts it.
  WebKitMemoryPressureSettings* network = memory_pressure_settings();
  webkit_website_data_manager_set_memory_pressure_settings(network);
  webkit_memory_pressure_settings_free(network);

  WebKitMemoryPressureSettings* web = memory_pressure_settings();
  auto* context = WEBKIT_WEB_CONTEXT(g_object_new(WEBKIT_TYPE_WEB_CONTEXT, "website-data-manager",
                                                  data, "memory-pressure-settings", web, nullptr));
  webkit_memory_pressure_settings_free(web);

  webkit_web_context_set_cache_model(context, WEBKIT_CACHE_MODEL_DOCUMENT_VIEWER);
  const gchar* const languages[] = {"pt-BR", nullptr};
  webkit_web_context_set_preferred_languages(context, languages);
  webkit_web_context_set_spell_checking_enabled(context, FALSE);
  return context;
}

void apply_main_view_settings(WebKitSettings* settings) {
  webkit_settings_set_enable_webgl(settings, FALSE);
  webkit_settings_set_enable_webaudio(settings, FALSE);
  webkit_settings_set_enable_media_stream(settings, FALSE);
  webkit_settings_set_enable_webrtc(settings, FALSE);
  webkit_settings_set_enable_page_cache(settings, FALSE);
  webkit_settings_set_enable_site_specific_quirks(settings, FALSE);
}

}  // namespace ivra::platform
