/*
 * Tests list_backups against a real backups folder inside a temporary data folder. Each test
 * writes copies with chosen modification times, then checks the listing for order, name, creation
 * time, size and which entries it keeps. The fixture's add_copy writes the content before setting
 * the time, so the write cannot overwrite the chosen time. Failures are checked only by the
 * leading text of the error, since the details after it come from the system.
 */
#include "backups/backup_listing.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "support/unreadable_entry.h"
#include "support/workspace_fixtures.h"

namespace ivra {
namespace {

using testing::utc;

// Sets a file's modification time, keeping its access time.
void set_modified(const std::filesystem::path& path, std::chrono::system_clock::time_point time) {
  // The nanosecond count is split into whole seconds and the remaining nanoseconds, which is the
  // form utimensat expects; for 9:00:00.999 the second field gets 999'000'000.
  auto since_epoch = std::chrono::duration_cast<std::chrono::nanoseconds>(time.time_since_epoch());
  // UTIME_OMIT in the first entry leaves the access time untouched, so only the second entry, the
  // modification time, is set.
  timespec times[2] = {{0, UTIME_OMIT},
                       {static_cast<time_t>(since_epoch.count() / 1'000'000'000),
                        static_cast<long>(since_epoch.count() % 1'000'000'000)}};
  // AT_SYMLINK_NOFOLLOW makes the call act on a link itself rather than on its target, should the
  // path be one.
  ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW), 0);
}

class BackupListingTest : public testing::DataFolderTest {
 protected:
  void add_copy(const std::string& name, std::string_view content,
                std::chrono::system_clock::time_point modified) {
    std::filesystem::create_directories(backups());
    testing::write_file(backups() / name, content);
    set_modified(backups() / name, modified);
  }

  std::vector<std::string> listed_names() {
    auto listed = list_backups(data_dir());
    EXPECT_TRUE(listed) << listed.error();
    std::vector<std::string> names;
    if (listed) {
      for (const auto& backup : listed.value()) names.push_back(backup.name);
    }
    return names;
  }
};

TEST_F(BackupListingTest, AMissingFolderGivesAnEmptyListAndIsNotCreated) {
  EXPECT_TRUE(listed_names().empty());
  EXPECT_FALSE(std::filesystem::exists(data_dir()));
}

// Order comes from file times, not from the dates in the names. The manual and before-restore
// copies share 10:00 on 2 March, so they fall back to names descending, and manual- ('m') comes
// before before-restore- ('b'). auto-2025-03-02 has the earlier time of 23:59:59.250 on 1 March,
// so it follows them, and its created_at keeps the milliseconds.
TEST_F(BackupListingTest, GivesNameTimeAndSizeNewestFirstTiesByNameDescending) {
  using std::chrono::milliseconds;
  add_copy("auto-2025-03-01.json", "12345", utc(2025, 3, 1, 9, 0, 0, milliseconds(999)));
  add_copy("manual-2025-03-02T10-00-00-000000000Z.json", "{}", utc(2025, 3, 2, 10));
  add_copy("before-restore-2025-03-02T10-00-00-000000000Z.json", "", utc(2025, 3, 2, 10));
  add_copy("auto-2025-03-02.json", "x", utc(2025, 3, 1, 23, 59, 59, milliseconds(250)));

  auto listed = list_backups(data_dir());
  ASSERT_TRUE(listed) << listed.error();
  ASSERT_EQ(listed.value().size(), 4u);
  EXPECT_EQ(listed.value()[0].name, "manual-2025-03-02T10-00-00-000000000Z.json");
  EXPECT_EQ(listed.value()[1].name, "before-restore-2025-03-02T10-00-00-000000000Z.json");
  EXPECT_EQ(listed.value()[1].created_at, "2025-03-02T10:00:00.000Z");
  EXPECT_EQ(listed.value()[2].name, "auto-2025-03-02.json");
  EXPECT_EQ(listed.value()[2].created_at, "2025-03-01T23:59:59.250Z");
  EXPECT_EQ(listed.value()[3].name, "auto-2025-03-01.json");
  EXPECT_EQ(listed.value()[3].size, 5u);
}

// The copy must keep its year-2300 time and sort ahead of the 2025 copy, even though its name says
// 2003.
TEST_F(BackupListingTest, AFileTimeAfterTheYear2262KeepsItsDateAndComesFirst) {
  add_copy("auto-2025-03-01.json", "{}", utc(2025, 3, 1, 9));
  add_copy("manual-2003-01-01T00-00-00-000000000Z.json", "{}", utc(2025, 3, 1, 9));
  // 2300-01-01T00:00:00.500Z, past what a count of nanoseconds since 1970 holds in 64 bits.
  const timespec times[2] = {{0, UTIME_OMIT}, {10'413'792'000, 500'000'000}};
  ASSERT_EQ(
      ::utimensat(AT_FDCWD, (backups() / "manual-2003-01-01T00-00-00-000000000Z.json").c_str(),
                  times, AT_SYMLINK_NOFOLLOW),
      0);

  auto listed = list_backups(data_dir());
  ASSERT_TRUE(listed) << listed.error();
  ASSERT_EQ(listed.value().size(), 2u);
  EXPECT_EQ(listed.value()[0].name, "manual-2003-01-01T00-00-00-000000000Z.json");
  EXPECT_EQ(listed.value()[0].created_at, "2300-01-01T00:00:00.500Z");
}

// Left out are a name outside the rule, a date without zero padding, a pending temporary file, a
// folder with a valid name, a link to a valid copy and a dangling link.
TEST_F(BackupListingTest, ListsOnlyRegularFilesWithBackupNames) {
  add_copy("auto-2025-03-01.json", "{}", utc(2025, 3, 1));
  add_copy("notes.txt", "", utc(2025, 3, 1));
  add_copy("auto-2025-3-1.json", "", utc(2025, 3, 1));
  add_copy(".auto-2025-03-04.json.77.1740830400000000000.pending", "{", utc(2025, 3, 1));
  std::filesystem::create_directories(backups() / "auto-2025-03-02.json");
  std::filesystem::create_symlink(backups() / "auto-2025-03-01.json",
                                  backups() / "auto-2025-03-03.json");
  std::filesystem::create_symlink("/nowhere", backups() / "auto-2025-03-05.json");
  EXPECT_EQ(listed_names(), std::vector<std::string>{"auto-2025-03-01.json"});
}

// A regular file at the backups path makes the listing fail instead of being taken for an empty
// folder.
TEST_F(BackupListingTest, AFileWhereTheFolderBelongsFailsTheListing) {
  std::filesystem::create_directories(data_dir());
  testing::write_file(backups(), "");
  auto listed = list_backups(data_dir());
  EXPECT_TRUE(listed.error().starts_with(
      "Não foi possível listar as cópias de segurança. O original foi preservado. Detalhes: "))
      << listed.error();
}

// UnreadableEntry supplies its own data folder, so the listing is pointed at stray.data_dir()
// rather than the fixture's.
TEST_F(BackupListingTest, AnEntryWhoseMetadataCannotBeReadFailsTheListing) {
  testing::UnreadableEntry stray(data_dir());
  auto listed = list_backups(stray.data_dir());
  EXPECT_TRUE(listed.error().starts_with(
      "Não foi possível consultar uma cópia de segurança. O original foi preservado. Detalhes: "))
      << listed.error();
}

}  // namespace
}  // namespace ivra
