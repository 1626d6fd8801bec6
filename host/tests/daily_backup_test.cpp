/*
 * Tests ensure_daily_backup, which writes the day's auto- copy of a given document and then prunes
 * daily copies so that only the 30 newest remain. Manual, before-restore and unrelated entries are
 * left alone. An existing copy for the day is kept as it is, and pruning is then skipped. A
 * failure to list or delete after the copy is written returns an error, but the new copy stays.
 */
#include "backups/daily_backup.h"

#include <gtest/gtest.h>

#include "support/immutable_flag.h"
#include "support/unreadable_entry.h"
#include "support/workspace_fixtures.h"

namespace ivra {
namespace {

using testing::utc;

using DailyBackupTest = testing::DataFolderTest;

// The 31 existing copies plus the new one for 1 February make 32. So the two oldest, 1 and 2
// January, are deleted, and expected starts at day 3.
TEST_F(DailyBackupTest, KeepsTheThirtyNewestDailyCopiesAndEveryOtherCopy) {
  std::filesystem::create_directories(backups());
  std::vector<std::string> expected;
  // 31 daily copies: 2025-01-01 to 2025-01-31.
  for (int day = 1; day <= 31; ++day) {
    char name[32];
    std::snprintf(name, sizeof name, "auto-2025-01-%02d.json", day);
    testing::write_file(backups() / name, "{}");
    if (day >= 3) expected.push_back(name);
  }
  for (int i = 0; i < 40; ++i) {
    char name[64];
    // For i up to 39, i % 60 equals i, giving 40 distinct seconds from 00 to 39.
    std::snprintf(name, sizeof name, "manual-2024-01-01T00-00-%02d-000000000Z.json", i % 60);
    testing::write_file(backups() / name, "{}");
    expected.push_back(name);
  }
  testing::write_file(backups() / "before-restore-2020-01-01T00-00-00-000000000Z.json", "{}");
  testing::write_file(backups() / "notes.txt", "");
  expected.push_back("before-restore-2020-01-01T00-00-00-000000000Z.json");
  expected.push_back("notes.txt");

  auto made = ensure_daily_backup(data_dir(), "old document", utc(2025, 2, 1));
  ASSERT_TRUE(made) << made.error();
  expected.push_back("auto-2025-02-01.json");
  // Sorted so that it can be compared with the order backup_entries gives.
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(backup_entries(), expected);
  EXPECT_EQ(testing::read_file(backups() / "auto-2025-02-01.json"), "old document");
}

TEST_F(DailyBackupTest, AnExistingCopyForTheDayIsLeftAsItIsAndNothingIsPruned) {
  std::filesystem::create_directories(backups());
  for (int day = 1; day <= 31; ++day) {
    char name[32];
    std::snprintf(name, sizeof name, "auto-2025-01-%02d.json", day);
    testing::write_file(backups() / name, "{}");
  }
  // Even with 31 daily copies, one over the limit, nothing is pruned because the day's copy
  // already exists.
  ASSERT_TRUE(ensure_daily_backup(data_dir(), "newer", utc(2025, 1, 31, 23, 59, 59)));
  EXPECT_EQ(testing::read_file(backups() / "auto-2025-01-31.json"), "{}");
  EXPECT_EQ(backup_entries().size(), 31u);
}

TEST_F(DailyBackupTest, AnUnreadableStrayEntryFailsTheDayOnceAndKeepsTheNewCopy) {
  testing::UnreadableEntry stray(data_dir());
  auto first = ensure_daily_backup(stray.data_dir(), "old", utc(2025, 3, 1));
  EXPECT_TRUE(first.error().starts_with(
      "Não foi possível consultar uma cópia de segurança. O original foi preservado. Detalhes: "))
      << first.error();
  // The copy is written before the listing fails, so the error comes with auto-2025-03-01.json
  // already in place.
  EXPECT_EQ(testing::read_file(stray.data_dir() / "backups" / "auto-2025-03-01.json"), "old");
  // The day's copy now exists, so the folder is not listed again.
  EXPECT_TRUE(ensure_daily_backup(stray.data_dir(), "newer", utc(2025, 3, 1, 18)));
}

TEST_F(DailyBackupTest, ASurplusCopyThatCannotBeDeletedFailsThePruning) {
  std::filesystem::create_directories(backups());
  for (int day = 1; day <= 30; ++day) {
    char name[32];
    std::snprintf(name, sizeof name, "auto-2025-01-%02d.json", day);
    testing::write_file(backups() / name, "{}");
  }
  // The 30 copies plus the new one make 31, so auto-2025-01-01 is the one due for deletion, and
  // the immutable flag stops it.
  testing::ImmutableFlag stuck(backups() / "auto-2025-01-01.json");
  if (!stuck.active()) GTEST_SKIP() << "cannot set the immutable flag here";
  auto made = ensure_daily_backup(data_dir(), "old", utc(2025, 2, 1));
  EXPECT_TRUE(made.error().starts_with(
      "Não foi possível organizar as cópias diárias. O original foi preservado. Detalhes: "))
      << made.error();
  EXPECT_EQ(testing::read_file(backups() / "auto-2025-02-01.json"), "old");
}

}  // namespace
}  // namespace ivra
