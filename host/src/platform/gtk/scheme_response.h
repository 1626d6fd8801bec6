#pragma once

#include <webkit2/webkit2.h>

#include <string>

namespace ivra::platform {

inline constexpr const char* kPlainText = "text/plain; charset=utf-8";

// Finishes a request of the UI scheme with `bytes` (taken), under the window's content policy;
// `text_id`, when given, names the text a posted call sent.
void respond(WebKitURISchemeRequest* request, int status, const std::string& type, GBytes* bytes,
             const std::string& content_policy, const std::string& text_id = {});

// Bytes that own `text`.
GBytes* bytes_of(std::string text);

}  // namespace ivra::platform
