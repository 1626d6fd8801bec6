/*
 * Formats system-clock instants as UTC text in fixed shapes and checks such text, using the date
 * library. Fractions come from the nanoseconds between an instant and its floor to whole seconds.
 * The checks parse with a pattern, require the whole text to be consumed, then format the parsed
 * instant again and compare, so only the exact formatted form of an instant is accepted.
 */
#include "common/utc_time.h"

// date.h's parser trips GCC's -Wmaybe-uninitialized inside its own code.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#include <date/date.h>
#pragma GCC diagnostic pop
#else
#include <date/date.h>
#endif

#include <cstdint>
#include <cstdio>
#include <optional>
#include <sstream>

namespace ivra {
namespace {

using std::chrono::floor;
using std::chrono::nanoseconds;
using std::chrono::seconds;

// %09lld zero-pads to nine digits; values here run from 0 to 999999999, so 250 ms gives 250000000.
std::string nine_digits(std::int64_t value) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%09lld", static_cast<long long>(value));
  return buffer;
}

// Flooring keeps this non-negative before 1970: for -0.25 s the second floors to -1 s, giving
// 750000000.
std::int64_t nanoseconds_into_second(SystemTime time) {
  return (floor<nanoseconds>(time) - floor<seconds>(time)).count();
}

bool is_digits(std::string_view text) {
  for (char c : text) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

// Parses `text` with the date.h pattern, requiring the whole text to be consumed.
std::optional<date::sys_seconds> parse_whole(std::string_view text, const char* pattern) {
  std::istringstream stream{std::string(text)};
  date::sys_seconds value;
  stream >> date::parse(pattern, value);
  if (stream.fail()) return std::nullopt;
  // A character left in the stream means the pattern matched only a prefix of the text.
  if (stream.peek() != std::char_traits<char>::eof()) return std::nullopt;
  return value;
}

}  // namespace

std::string format_utc_date(SystemTime time) {
  return date::format("%Y-%m-%d", floor<seconds>(time));
}

std::string format_file_timestamp(SystemTime time) {
  return date::format("%Y-%m-%dT%H-%M-%S", floor<seconds>(time)) + "-" +
         nine_digits(nanoseconds_into_second(time)) + "Z";
}

std::string format_rfc3339_millis(SystemTime time) {
  // Truncating to milliseconds makes the other overload's %S print exactly three fraction digits.
  return format_rfc3339_millis(floor<std::chrono::milliseconds>(time));
}

std::string format_rfc3339_millis(MillisecondTime time) {
  return date::format("%Y-%m-%dT%H:%M:%SZ", time);
}

std::string format_rfc3339_offset(SystemTime time) {
  std::string text = date::format("%Y-%m-%dT%H:%M:%S", floor<seconds>(time));
  std::int64_t nanos = nanoseconds_into_second(time);
  if (nanos != 0) {
    std::string fraction = nine_digits(nanos);
    // Trims trailing zero groups: 250000000 ns gives .250, 250500000 gives .250500, and 250500001
    // keeps all nine digits.
    if (nanos % 1'000'000 == 0) {
      fraction.resize(3);
    } else if (nanos % 1'000 == 0) {
      fraction.resize(6);
    }
    text += "." + fraction;
  }
  return text + "+00:00";
}

bool is_utc_date_text(std::string_view text) {
  auto value = parse_whole(text, "%Y-%m-%d");
  // Formatted from whole seconds, which cover any year without overflow.
  return value && date::format("%Y-%m-%d", *value) == text;
}

bool is_file_timestamp_text(std::string_view text) {
  // <date and time>-<nine digits>Z
  constexpr std::size_t kSuffix = 1 + 9 + 1;
  // The text must be longer than the 11-character suffix and end in Z before it is sliced.
  if (text.size() <= kSuffix || text.back() != 'Z') return false;
  // The dash sits 11 characters from the end, and the nine digits run from size-10 up to the Z.
  if (text[text.size() - kSuffix] != '-' || !is_digits(text.substr(text.size() - 10, 9))) {
    return false;
  }
  std::string_view date_time = text.substr(0, text.size() - kSuffix);
  auto value = parse_whole(date_time, "%Y-%m-%dT%H-%M-%S");
  return value && date::format("%Y-%m-%dT%H-%M-%S", *value) == date_time;
}

}  // namespace ivra
