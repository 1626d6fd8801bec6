/*
 * Tests read_backup_text, which returns the text of one copy, chosen by name, from the data
 * folder's backups folder. A copy is served only when its name passes the name rule and names a
 * regular file there. Every other case, including a missing folder, gives the same kNotInFolder
 * message. Content over kMaxBackupBytes and content that is not UTF-8 give their own errors.
 */
#include "backups/backup_reading.h"

#include <gtest/gtest.h>

#include "support/workspace_fixtures.h"

namespace ivra {
namespace {

const std::string kNotInFolder = "A cópia solicitada não está na pasta de backups do Ivra.";
const std::string kNotValidFile = "A cópia solicitada não é um arquivo local válido de até 50 MB.";
const std::string kName = "manual-2025-03-01T12-34-56-250000000Z.json";

class BackupReadingTest : public testing::DataFolderTest {
 protected:
  BackupReadingTest() { std::filesystem::create_directories(backups()); }
};

// A byte order mark, non-ASCII letters and a trailing newline all come back byte for byte.
TEST_F(BackupReadingTest, GivesTheCopysTextUnchanged) {
  const std::string text = "\xef\xbb\xbf{\"version\":1, \"t\":\"Ação\"}\n";
  testing::write_file(backups() / kName, text);
  auto read = read_backup_text(state(), kName);
  ASSERT_TRUE(read) << read.error();
  EXPECT_EQ(read.value(), text);
}

// Each refusal gives the same text whether the name breaks the rule, names nothing, names a folder
// or names a link; here the link points at the database file.
TEST_F(BackupReadingTest, NamesOutsideTheRuleOrTheListingAreRefused) {
  testing::write_file(data_dir() / "ivra.sqlite3", "secret");
  testing::write_file(backups() / "notes.txt", "x");
  std::filesystem::create_directories(backups() / "auto-2025-03-02.json");
  std::filesystem::create_symlink(data_dir() / "ivra.sqlite3", backups() / "auto-2025-03-03.json");
  for (const std::string& name :
       {std::string("../ivra.sqlite3"), std::string("auto-2025-3-1.json"),
        std::string("manual-x.json"), std::string("Manual-2025-03-01T12-34-56-250000000Z.json"),
        std::string(129, 'a'), std::string("notes.txt"), std::string("auto-2025-03-01.json"),
        std::string("auto-2025-03-02.json"), std::string("auto-2025-03-03.json")}) {
    EXPECT_EQ(read_backup_text(state(), name).error(), kNotInFolder) << name;
  }
}

// The limit is inclusive: exactly kMaxBackupBytes is read, while one byte more is refused with
// kNotValidFile.
TEST_F(BackupReadingTest, AppliesTheFiftyMebibyteLimit) {
  std::string text(kMaxBackupBytes, ' ');
  testing::write_file(backups() / kName, text);
  auto read = read_backup_text(state(), kName);
  ASSERT_TRUE(read) << read.error();
  EXPECT_EQ(read.value().size(), kMaxBackupBytes);

  text.push_back(' ');
  testing::write_file(backups() / "auto-2025-03-01.json", text);
  EXPECT_EQ(read_backup_text(state(), "auto-2025-03-01.json").error(), kNotValidFile);
}

TEST_F(BackupReadingTest, ACopyThatIsNotUtf8FailsToRead) {
  // \xc3 opens a two-byte sequence, but \x28 is not a continuation byte, so the text is not UTF-8.
  testing::write_file(backups() / kName, "{\"a\":\"\xc3\x28\"}");
  auto read = read_backup_text(state(), kName);
  EXPECT_TRUE(read.error().starts_with(
      "Não foi possível ler a cópia de segurança. O original foi preservado. Detalhes: "))
      << read.error();
}

TEST_F(BackupReadingTest, AMissingBackupsFolderMeansTheCopyIsNotThere) {
  std::filesystem::remove_all(backups());
  EXPECT_EQ(read_backup_text(state(), kName).error(), kNotInFolder);
  // Reading never creates the backups folder.
  EXPECT_FALSE(std::filesystem::exists(backups()));
}

TEST_F(BackupReadingTest, ABackupsFolderReachedThroughALinkIsResolvedFirst) {
  // The backups folder itself may be a link (for example to another disk); copies inside it
  // are still read.
  std::filesystem::remove_all(backups());
  std::filesystem::create_directories(data_dir() / "elsewhere");
  // The link is made where the backups folder belongs, and the copy is then written through it.
  std::filesystem::create_directory_symlink(data_dir() / "elsewhere", backups());
  testing::write_file(backups() / kName, "{}");
  auto read = read_backup_text(state(), kName);
  ASSERT_TRUE(read) << read.error();
  EXPECT_EQ(read.value(), "{}");
}

}  // namespace
}  // namespace ivra
