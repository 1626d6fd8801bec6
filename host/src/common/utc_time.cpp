#include "common/utc_time.h"

#include <date/date.h>

#include <cstdint>
#include <cstdio>
#include <sstream>

namespace ivra {
namespace {

using std::chrono::floor;
using std::chrono::nanoseconds;
using std::chrono::seconds;

std::string nine_digits(std::int64_t value) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%09lld", static_cast<long long>(value));
  return buffer;
}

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
  return date::format("%Y-%m-%dT%H:%M:%SZ", floor<std::chrono::milliseconds>(time));
}

std::string format_rfc3339_offset(SystemTime time) {
  std::string text = date::format("%Y-%m-%dT%H:%M:%S", floor<seconds>(time));
  std::int64_t nanos = nanoseconds_into_second(time);
  if (nanos != 0) {
    std::string fraction = nine_digits(nanos);
    if (nanos % 1'000'000 == 0) {
      fraction.resize(3);
    } else if (nanos % 1'000 == 0) {
      fraction.resize(6);
    }
    text += "." + fraction;
  }
  return text + "+00:00";
}

std::optional<SystemTime> parse_utc_date(std::string_view text) {
  auto value = parse_whole(text, "%Y-%m-%d");
  if (!value || format_utc_date(*value) != text) return std::nullopt;
  return SystemTime(*value);
}

std::optional<SystemTime> parse_file_timestamp(std::string_view text) {
  // <date and time>-<nine digits>Z
  constexpr std::size_t kSuffix = 1 + 9 + 1;
  if (text.size() <= kSuffix || text.back() != 'Z') return std::nullopt;
  std::string_view fraction = text.substr(text.size() - 10, 9);
  if (text[text.size() - kSuffix] != '-' || !is_digits(fraction)) return std::nullopt;
  auto whole_seconds = parse_whole(text.substr(0, text.size() - kSuffix), "%Y-%m-%dT%H-%M-%S");
  if (!whole_seconds) return std::nullopt;
  SystemTime value = SystemTime(*whole_seconds) + nanoseconds(std::stoll(std::string(fraction)));
  if (format_file_timestamp(value) != text) return std::nullopt;
  return value;
}

}  // namespace ivra
