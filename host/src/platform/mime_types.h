#pragma once

#include <string_view>

namespace ivra::platform {

// The MIME type of a UI bundle file, from its extension; application/octet-stream when unknown.
std::string_view mime_type_for(std::string_view path);

}  // namespace ivra::platform
