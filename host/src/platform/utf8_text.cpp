/*
 * Repairs text into UTF-8 by replacing every byte that fails a strict sequence check with U+FFFD.
 * A first pass finds the first bad byte, and text with none is returned without copying.
 */
#include "platform/utf8_text.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace ivra::platform {
namespace {

// U+FFFD encoded in UTF-8, three bytes long.
constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

bool continuation(unsigned char byte) {
  return (byte & 0xC0) == 0x80;
}

// The length of the valid sequence at `at`, or 0 (RFC 3629: no overlong forms, no surrogates,
// nothing past U+10FFFF, and no NUL).
std::size_t sequence_length(std::string_view text, std::size_t at) {
  const auto lead = static_cast<unsigned char>(text[at]);
  if (lead == 0) return 0;
  if (lead < 0x80) return 1;
  std::size_t length = 0;
  std::uint32_t point = 0;
  std::uint32_t least = 0;
  // The lead byte fixes the length and the first bits of the code point. `least` is the smallest
  // point that length may carry, so C0 80, which is zero in two bytes, is refused as overlong.
  if ((lead & 0xE0) == 0xC0) {
    length = 2, point = lead & 0x1F, least = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, point = lead & 0x0F, least = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, point = lead & 0x07, least = 0x10000;
  } else {
    return 0;
  }
  // A sequence cut off by the end of the text is refused rather than read past it.
  if (text.size() - at < length) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    const auto byte = static_cast<unsigned char>(text[at + i]);
    if (!continuation(byte)) return 0;
    point = (point << 6) | (byte & 0x3F);
  }
  if (point < least || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) return 0;
  return length;
}

}  // namespace

std::string valid_utf8(std::string text) {
  std::size_t at = 0;
  while (at < text.size()) {
    const auto length = sequence_length(text, at);
    if (length == 0) break;
    at += length;
  }
  if (at == text.size()) return text;

  // For "ab\xFFc", the copy starts as "ab", the FF becomes U+FFFD and "c" follows. A broken
  // sequence E2 82 'x' yields two replacements, one for each bad byte.
  std::string valid(text, 0, at);
  // The extra 16 bytes leave room for a few replacements, each of which grows one byte into three.
  valid.reserve(text.size() + 16);
  while (at < text.size()) {
    const auto length = sequence_length(text, at);
    if (length == 0) {
      valid.append(kReplacement);
      at += 1;
    } else {
      valid.append(text, at, length);
      at += length;
    }
  }
  return valid;
}

}  // namespace ivra::platform
