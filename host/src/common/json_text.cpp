#include "common/json_text.h"

#include <optional>
#include <string>

namespace ivra {
namespace {

// The UTF-16 unit of the four hex digits at `at`, or nothing.
std::optional<unsigned> hex_unit(std::string_view text, std::size_t at) {
  if (at + 4 > text.size()) return std::nullopt;
  unsigned unit = 0;
  for (char digit : text.substr(at, 4)) {
    unit <<= 4;
    if (digit >= '0' && digit <= '9') {
      unit |= static_cast<unsigned>(digit - '0');
    } else if (digit >= 'a' && digit <= 'f') {
      unit |= static_cast<unsigned>(digit - 'a' + 10);
    } else if (digit >= 'A' && digit <= 'F') {
      unit |= static_cast<unsigned>(digit - 'A' + 10);
    } else {
      return std::nullopt;
    }
  }
  return unit;
}

// The unit of a \u escape starting at `at`, or nothing when none starts there.
std::optional<unsigned> escaped_unit(std::string_view text, std::size_t at) {
  if (at + 1 >= text.size() || text[at] != '\\' || text[at + 1] != 'u') return std::nullopt;
  return hex_unit(text, at + 2);
}

bool is_high_surrogate(unsigned unit) {
  return unit >= 0xD800 && unit <= 0xDBFF;
}
bool is_low_surrogate(unsigned unit) {
  return unit >= 0xDC00 && unit <= 0xDFFF;
}

// A copy of the text with each escape of a lone surrogate replaced by \ufffd, or nothing when it
// has none. Backslashes occur only in escapes in valid JSON, so each one starts an escape.
std::optional<std::string> with_lone_surrogates_replaced(std::string_view text) {
  std::optional<std::string> copy;
  std::size_t at = text.find('\\');
  while (at != std::string_view::npos) {
    std::size_t next = at + 2;  // past a two-character escape such as \\ or \"
    if (auto unit = escaped_unit(text, at)) {
      next = at + 6;
      auto following = escaped_unit(text, next);
      if (is_high_surrogate(*unit) && following && is_low_surrogate(*following)) {
        next += 6;
      } else if (is_high_surrogate(*unit) || is_low_surrogate(*unit)) {
        if (!copy) copy.emplace(text);
        copy->replace(at + 2, 4, "fffd");
      }
    }
    at = next < text.size() ? text.find('\\', next) : std::string_view::npos;
  }
  return copy;
}

}  // namespace

simdjson::error_code parse_json_text(simdjson::dom::parser& parser, std::string_view text,
                                     bool copy_needed, simdjson::dom::element& root) {
  auto error = parser.parse(text.data(), text.size(), copy_needed).get(root);
  if (error != simdjson::STRING_ERROR) return error;
  auto replaced = with_lone_surrogates_replaced(text);
  if (!replaced) return error;
  // The document keeps its strings in the parser's own buffers, not in the copy.
  return parser.parse(*replaced).get(root);
}

}  // namespace ivra
