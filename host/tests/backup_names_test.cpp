/*
 * Tests the name rule is_backup_name and the two name builders whose output must satisfy it. Three
 * kinds pass: auto- with a calendar date, and manual- or before-restore- with a UTC timestamp
 * carrying nine fractional digits and ending in Z, all with a lowercase .json suffix. Anything
 * else is refused, including paths, wrong case, dates that are not real and extra characters.
 */
#include "backups/backup_names.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/workspace_fixtures.h"

namespace ivra {
namespace {

using testing::utc;

// Leap days pass only in leap years: 2024 and 2420 have 29 February, while auto-2025-02-29 is in
// the refused list. A year such as 1024 passes as long as it has four digits.
TEST(BackupNamesTest, AcceptsTheThreeKinds) {
  for (const char* name : {"auto-2025-03-01.json", "auto-2024-02-29.json",
                           "manual-2025-03-01T12-34-56-250000000Z.json",
                           "before-restore-2025-03-01T12-34-56-250000000Z.json",
                           "manual-2025-12-31T23-59-59-999999999Z.json", "auto-1024-03-13.json",
                           "before-restore-2420-02-29T23-59-59-999999999Z.json"}) {
    EXPECT_TRUE(is_backup_name(name)) << name;
  }
}

TEST(BackupNamesTest, RefusesEverythingElse) {
  const std::string long_name = "manual-" + std::string(130, 'a') + ".json";
  const std::vector<std::string> names = {
      "", ".", "..", ".json", "../ivra.sqlite3", "ivra.sqlite3", "notes.txt",
      "backups/auto-2025-03-01.json", "/auto-2025-03-01.json", "auto-2025-03-01.json/",
      "a\\auto-2025-03-01.json", "C:auto-2025-03-01.json",
      // Dates that do not read back the same, or are not real.
      "auto-2025-3-1.json", "auto-2025-03-1.json", "auto-25-03-01.json", "auto-2025-02-29.json",
      "auto-2025-13-01.json", "auto-2025-03-01 .json", "auto-.json", "auto-2025-03-01.JSON",
      "auto-2025-03-01.json.pending", ".auto-2025-03-01.json.1234.5678.pending",
      "Auto-2025-03-01.json",
      // Timestamps.
      "manual-x.json", "Manual-2025-03-01T12-34-56-250000000Z.json",
      "manual-2025-03-01T12-34-56-25000000Z.json", "manual-2025-03-01T12-34-56-2500000000Z.json",
      "manual-2025-03-01T12:34:56-250000000Z.json", "manual-2025-03-01T24-00-00-000000000Z.json",
      "manual-2025-03-01T12-60-00-000000000Z.json", "manual-2025-02-30T12-34-56-250000000Z.json",
      "manual-2025-03-01T12-34-56-250000000z.json", "manual-2025-03-01T12-34-56-25000000aZ.json",
      "manual-2025-03-01.json", "restore-2025-03-01T12-34-56-250000000Z.json",
      "before-restore-auto-2025-03-01.json", "manual-2025-03-01T12-34-56-250000000Z.json\n",
      long_name,
      // Non-ASCII letters.
      "manual-2025-03-01T12-34-56-250000000Z\xc3\xa9.json"};
  for (const std::string& name : names) {
    EXPECT_FALSE(is_backup_name(name)) << name;
  }
}

TEST(BackupNamesTest, TheHostsOwnNamesPassTheRule) {
  // With 250 milliseconds, the timestamped name carries 250000000 as its nine fractional digits,
  // while the daily name keeps only the date.
  auto now = utc(2025, 3, 1, 12, 34, 56, std::chrono::milliseconds(250));
  EXPECT_EQ(daily_backup_name(now), "auto-2025-03-01.json");
  EXPECT_EQ(timestamped_backup_name("manual", now), "manual-2025-03-01T12-34-56-250000000Z.json");
  EXPECT_EQ(timestamped_backup_name("before-restore", utc(2025, 1, 2, 3, 4, 5)),
            "before-restore-2025-01-02T03-04-05-000000000Z.json");
  // Every name the host builds must also pass the same rule that reading and listing apply.
  for (auto name : {daily_backup_name(now), timestamped_backup_name("manual", now),
                    timestamped_backup_name("before-restore", now)}) {
    EXPECT_TRUE(is_backup_name(name)) << name;
  }
}

}  // namespace
}  // namespace ivra
