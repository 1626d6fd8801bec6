#pragma once

#include <string_view>

namespace ivra {

// The content security policy of every UI file. The bridge travels as WebKit script messages,
// not as requests, so connect-src needs no origin beyond the UI's own.
inline constexpr std::string_view kContentSecurityPolicy =
    "default-src 'self'; "
    "script-src 'self' 'unsafe-inline'; "
    "style-src 'self' 'unsafe-inline'; "
    "img-src 'self' data: blob:; "
    "font-src 'self' data:; "
    "connect-src 'self'; "
    "object-src 'none'; "
    "base-uri 'self'; "
    "form-action 'none'; "
    "frame-src 'none'";

}  // namespace ivra
