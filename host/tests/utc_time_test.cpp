/*
 * Checks the three UTC text forms the host writes: the offset form for updated_at, the millisecond
 * Z form for created_at, and the dash-separated file timestamp, plus the validators for file
 * timestamps and plain dates.
 */
#include "common/utc_time.h"

#include <gtest/gtest.h>

#include "support/workspace_fixtures.h"

namespace ivra {
namespace {

using namespace std::chrono_literals;
using testing::utc;

TEST(UtcTimeTest, UpdatedAtUsesTheFewestFractionDigitsOfNoneThreeSixOrNine) {
  struct Case {
    std::chrono::nanoseconds fraction;
    const char* text;
  } cases[] = {{0ns, "2025-03-01T12:34:56+00:00"},
               {250ms, "2025-03-01T12:34:56.250+00:00"},
               {1ms, "2025-03-01T12:34:56.001+00:00"},
               {250001us, "2025-03-01T12:34:56.250001+00:00"},
               {250000001ns, "2025-03-01T12:34:56.250000001+00:00"},
               {10ns, "2025-03-01T12:34:56.000000010+00:00"}};
  // The digit count is the smallest of 0, 3, 6 or 9 that shows the fraction exactly: 250001us
  // needs six digits, and 10ns needs all nine.
  for (const Case& c : cases) {
    EXPECT_EQ(format_rfc3339_offset(utc(2025, 3, 1, 12, 34, 56, c.fraction)), c.text);
  }
}

TEST(UtcTimeTest, CreatedAtKeepsMillisecondsOnly) {
  // 250999999ns prints .250, so the extra digits are cut, not rounded.
  EXPECT_EQ(format_rfc3339_millis(utc(2025, 3, 1, 12, 34, 56, 250999999ns)),
            "2025-03-01T12:34:56.250Z");
  EXPECT_EQ(format_rfc3339_millis(utc(2025, 3, 1, 0, 0, 0)), "2025-03-01T00:00:00.000Z");
}

TEST(UtcTimeTest, TextFormsMustReadBackUnchanged) {
  // Colons become dashes and all nine fraction digits are kept, even for whole milliseconds.
  EXPECT_EQ(format_file_timestamp(utc(2025, 3, 1, 12, 34, 56, 250000001ns)),
            "2025-03-01T12-34-56-250000001Z");
  EXPECT_TRUE(is_file_timestamp_text("2025-03-01T12-34-56-250000001Z"));
  EXPECT_TRUE(is_utc_date_text("2025-03-01"));
  // Years beyond the nanosecond clock's range (1678 to 2262) are still dates.
  EXPECT_TRUE(is_file_timestamp_text("2420-02-29T23-59-59-999999999Z"));
  EXPECT_TRUE(is_utc_date_text("1024-03-13"));
  // Month and day must be zero-padded to two digits.
  EXPECT_FALSE(is_utc_date_text("1024-3-13"));
  // 2421 is not a leap year, so February 29 does not exist.
  EXPECT_FALSE(is_file_timestamp_text("2421-02-29T23-59-59-999999999Z"));
}

}  // namespace
}  // namespace ivra
