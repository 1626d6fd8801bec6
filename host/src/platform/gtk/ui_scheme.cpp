/*
 * Answers every ivra: request. serve parses the address with path and query still escaped, passes
 * a POST under the call path on localhost to the bridge, returns a parked reply under the reply
 * path, and otherwise looks the path up among the embedded resources; anything unfound, or on
 * another host or port, gets a 404 text. Every response it sends itself goes through respond with
 * the window's content policy.
 */
#include "platform/gtk/ui_scheme.h"

#include <optional>
#include <utility>

#include "platform/bridge_protocol.h"
#include "platform/gtk/scheme_response.h"
#include "platform/mime_types.h"

namespace ivra::platform {
namespace {

constexpr const char* kResourcePrefix = "/app/ivra/ui";
constexpr std::string_view kNotFound = "Não encontrado.";

bool starts_with(const std::string& text, std::string_view prefix) {
  // rfind starting at position 0 can only match at the start.
  return text.rfind(prefix, 0) == 0;
}

}  // namespace

UiScheme::UiScheme(Bridge& bridge, std::string start_page, std::string content_policy)
    : bridge_(bridge),
      start_page_(std::move(start_page)),
      content_policy_(std::move(content_policy)) {}

void UiScheme::register_on(WebKitWebContext* context) {
  // `this` is the user data, with no destroy notify.
  webkit_web_context_register_uri_scheme(context, kUiScheme, serve, this, nullptr);
  WebKitSecurityManager* security = webkit_web_context_get_security_manager(context);
  webkit_security_manager_register_uri_scheme_as_secure(security, kUiScheme);
  webkit_security_manager_register_uri_scheme_as_cors_enabled(security, kUiScheme);
}

std::string UiScheme::start_address() const {
  return std::string(kUiScheme) + "://localhost/" + start_page_;
}

GBytes* UiScheme::file_bytes(const std::string& path, std::string& type) const {
  type = mime_type_for(path);
  // The path is unescaped once, for the resource lookup only, while the type comes from the
  // escaped path; a path that fails to unescape finds nothing.
  gchar* decoded = g_uri_unescape_string(path.c_str(), nullptr);
  if (decoded == nullptr) return nullptr;
  const std::string resource = std::string(kResourcePrefix) + decoded;
  g_free(decoded);
  // Lookup errors are not reported; null means not found.
  return g_resources_lookup_data(resource.c_str(), G_RESOURCE_LOOKUP_FLAGS_NONE, nullptr);
}

void UiScheme::serve(WebKitURISchemeRequest* request, gpointer self) {
  auto* scheme = static_cast<UiScheme*>(self);
  // The path and query stay escaped: each part is unescaped once, where it is used.
  constexpr auto kEscaped =
      static_cast<GUriFlags>(G_URI_FLAGS_ENCODED_PATH | G_URI_FLAGS_ENCODED_QUERY);
  GUri* uri = g_uri_parse(webkit_uri_scheme_request_get_uri(request), kEscaped, nullptr);
  const bool own_host =
      uri != nullptr && g_strcmp0(g_uri_get_host(uri), "localhost") == 0 && g_uri_get_port(uri) < 0;
  std::string path = uri != nullptr ? g_uri_get_path(uri) : "";
  const std::string query = uri != nullptr && g_uri_get_query(uri) ? g_uri_get_query(uri) : "";
  if (uri != nullptr) g_uri_unref(uri);
  // The root address serves the start page.
  if (path.empty() || path == "/") path = "/" + scheme->start_page_;

  const char* method = webkit_uri_scheme_request_get_http_method(request);
  if (own_host && starts_with(path, bridge::kCallPath) && g_strcmp0(method, "POST") == 0) {
    scheme->bridge_.serve_call(request, std::string_view(path).substr(bridge::kCallPath.size()),
                               query);
    // The bridge answers a posted call itself, so serve returns without responding.
    return;
  }

  GBytes* bytes = nullptr;
  std::string type = kPlainText;
  if (own_host && starts_with(path, bridge::kReplyPath)) {
    auto parked = scheme->bridge_.take_parked(path.substr(bridge::kReplyPath.size()));
    // An unknown reply name leaves bytes null and falls through to the 404 below.
    if (parked) bytes = bytes_of(std::move(*parked));
  } else if (own_host) {
    bytes = scheme->file_bytes(path, type);
  }
  const bool found = bytes != nullptr;
  if (!found) {
    // The 404 body wraps the constant text without copying it.
    bytes = g_bytes_new_static(kNotFound.data(), kNotFound.size());
    type = kPlainText;
  }
  respond(request, found ? 200 : 404, type, bytes, scheme->content_policy_);
}

}  // namespace ivra::platform
