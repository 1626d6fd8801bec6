#pragma once

#include <chrono>
#include <string>
#include <string_view>

namespace ivra {

using SystemTime = std::chrono::system_clock::time_point;

// 2025-03-01 (the UTC date).
std::string format_utc_date(SystemTime time);

// 2025-03-01T12-34-56-250000000Z: always nine fraction digits, file-name safe.
std::string format_file_timestamp(SystemTime time);

// A time kept in milliseconds: it reaches far beyond the year 2262, where a SystemTime
// (nanoseconds in 64 bits) ends, as file times may.
using MillisecondTime =
    std::chrono::time_point<std::chrono::system_clock, std::chrono::milliseconds>;

// 2025-03-01T12:34:56.250Z: RFC 3339, milliseconds, Z.
std::string format_rfc3339_millis(SystemTime time);
std::string format_rfc3339_millis(MillisecondTime time);

// 2025-03-01T12:34:56.25+00:00 style with no, 3, 6 or 9 fraction digits, the fewest that
// keep the exact value (2025-03-01T12:34:56.250+00:00, 2025-03-01T12:34:56+00:00).
std::string format_rfc3339_offset(SystemTime time);

// Whether `text` is exactly the date form, or the file timestamp form, of a real instant:
// it reads with the pattern and the instant written again gives the same text. Any year
// that reads back is accepted, including those beyond the clock's own range.
bool is_utc_date_text(std::string_view text);
bool is_file_timestamp_text(std::string_view text);

}  // namespace ivra
