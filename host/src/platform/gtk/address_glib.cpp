#include <glib.h>

#include <string>

#include "platform/address.h"

namespace ivra::platform {

namespace {

std::string lower(const char* text) {
  if (text == nullptr) return {};
  gchar* folded = g_ascii_strdown(text, -1);
  std::string result(folded);
  g_free(folded);
  return result;
}

bool is_default_port(const std::string& scheme, int port) {
  return (scheme == "http" && port == 80) || (scheme == "https" && port == 443);
}

}  // namespace

std::optional<Address> parse_address(std::string_view text) {
  const std::string owned(text);
  // The engine hands over addresses it has already parsed and written out again, so the host part
  // is settled; the rest is kept as written (ENCODED) and tolerated (RELAXED), since a web address
  // may hold a stray "%" or a Latin-1 escape in its query, which a strict parse refuses.
  GUri* uri = g_uri_parse(owned.c_str(), GUriFlags(G_URI_FLAGS_ENCODED | G_URI_FLAGS_PARSE_RELAXED),
                          nullptr);
  if (uri == nullptr) return std::nullopt;
  Address address{lower(g_uri_get_scheme(uri)), lower(g_uri_get_host(uri)), std::nullopt};
  const int port = g_uri_get_port(uri);
  if (port >= 0 && !is_default_port(address.scheme, port)) address.port = port;
  g_uri_unref(uri);
  return address;
}

}  // namespace ivra::platform
