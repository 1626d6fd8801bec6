/*
 * Injects the probe script into top-level pages and prints each message it posts as one line on
 * standard output, flushed at once so a reader of the pipe sees it immediately.
 */
#include "platform/gtk/startup_probe.h"

#include <cstdio>

namespace ivra::platform {

namespace {

void on_probe(WebKitUserContentManager*, WebKitJavascriptResult* result, gpointer) {
  JSCValue* value = webkit_javascript_result_get_js_value(result);
  char* text = jsc_value_to_string(value);
  std::printf("ivra-startup-probe %s\n", text);
  std::fflush(stdout);
  g_free(text);
}

}  // namespace

void install_startup_probe(WebKitUserContentManager* content) {
  WebKitUserScript* script =
      webkit_user_script_new(kStartupProbeScript, WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                             WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_END, nullptr, nullptr);
  webkit_user_content_manager_add_script(content, script);
  // The content manager keeps its own reference to the script.
  webkit_user_script_unref(script);
  // The detailed signal name receives only messages sent to the "ivraStartupProbe" handler
  // registered below.
  g_signal_connect(content, "script-message-received::ivraStartupProbe", G_CALLBACK(on_probe),
                   nullptr);
  webkit_user_content_manager_register_script_message_handler(content, "ivraStartupProbe");
}

}  // namespace ivra::platform
