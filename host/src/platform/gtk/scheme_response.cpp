/*
 * Builds UI scheme responses: respond wraps the bytes in a memory stream, sets status, type and
 * fixed security headers, finishes the request and drops its references; bytes_of gives the GBytes
 * respond consumes, backed by the string itself.
 */
#include "platform/gtk/scheme_response.h"

#include <utility>

#include "platform/bridge_protocol.h"

namespace ivra::platform {

void respond(WebKitURISchemeRequest* request, int status, const std::string& type, GBytes* bytes,
             const std::string& content_policy, const std::string& text_id) {
  GInputStream* stream = g_memory_input_stream_new_from_bytes(bytes);
  WebKitURISchemeResponse* response =
      webkit_uri_scheme_response_new(stream, static_cast<gint64>(g_bytes_get_size(bytes)));
  webkit_uri_scheme_response_set_status(response, status, nullptr);
  webkit_uri_scheme_response_set_content_type(response, type.c_str());
  SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
  // The content type is set both on the response and as an explicit header.
  soup_message_headers_append(headers, "Content-Type", type.c_str());
  soup_message_headers_append(headers, "Content-Security-Policy", content_policy.c_str());
  soup_message_headers_append(headers, "X-Content-Type-Options", "nosniff");
  soup_message_headers_append(headers, "Cache-Control", "no-store");
  // The text id header goes out only when a posted call recorded a text.
  if (!text_id.empty()) {
    const std::string header(bridge::kTextIdHeader);
    soup_message_headers_append(headers, header.c_str(), text_id.c_str());
  }
  webkit_uri_scheme_response_set_http_headers(response, headers);
  webkit_uri_scheme_request_finish_with_response(request, response);
  g_object_unref(response);
  g_object_unref(stream);
  // respond was given the bytes, so it releases them; the memory stream holds its own reference.
  g_bytes_unref(bytes);
}

GBytes* bytes_of(std::string text) {
  // The moved string lives on the heap and is its GBytes' data until the GBytes frees it.
  auto* owned = new std::string(std::move(text));
  return g_bytes_new_with_free_func(
      owned->data(), owned->size(), [](gpointer data) { delete static_cast<std::string*>(data); },
      owned);
}

}  // namespace ivra::platform
