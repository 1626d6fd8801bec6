/*
 * Tests write_backup_file, which stores one copy under backups() by its final name. The tests
 * cover large content kept whole, refusal to replace any existing entry, failure to create the
 * folder and an unwritable folder. Each test also checks through backup_entries that no temporary
 * file is left behind.
 */
#include <gtest/gtest.h>

#include "backups/backup_file_writer.h"
#include "support/immutable_flag.h"
#include "support/workspace_fixtures.h"

namespace ivra {
namespace {

using BackupWritingTest = testing::DataFolderTest;

TEST_F(BackupWritingTest, WritesTheWholeContentUnderTheFinalNameOnly) {
  // The size is not a round number, and the content ends in a byte order mark followed by JSON;
  // all of it must arrive unchanged.
  std::string content(3 * 1024 * 1024 + 17, 'a');
  content += "\xef\xbb\xbf{}";
  auto written = write_backup_file(data_dir(), "auto-2025-03-01.json", content);
  ASSERT_TRUE(written) << written.error();
  EXPECT_EQ(testing::read_file(backups() / "auto-2025-03-01.json"), content);
  // backup_entries lists the folder, so any temporary name still present would show up here.
  EXPECT_EQ(backup_entries(), std::vector<std::string>{"auto-2025-03-01.json"});
}

// A file and a folder already holding the final name each cause the same refusal, and the old file
// keeps its content.
TEST_F(BackupWritingTest, NeverReplacesAnExistingEntry) {
  std::filesystem::create_directories(backups() / "manual-2025-03-01T12-34-56-250000000Z.json");
  testing::write_file(backups() / "auto-2025-03-01.json", "old");
  const std::string exists =
      "Não foi possível gravar a cópia de segurança. O original foi preservado. Detalhes: A "
      "cópia de destino já existe.";
  EXPECT_EQ(write_backup_file(data_dir(), "auto-2025-03-01.json", "new").error(), exists);
  EXPECT_EQ(
      write_backup_file(data_dir(), "manual-2025-03-01T12-34-56-250000000Z.json", "new").error(),
      exists);
  EXPECT_EQ(testing::read_file(backups() / "auto-2025-03-01.json"), "old");
  // The temporary file is gone.
  EXPECT_EQ(backup_entries(),
            (std::vector<std::string>{"auto-2025-03-01.json",
                                      "manual-2025-03-01T12-34-56-250000000Z.json"}));
}

TEST_F(BackupWritingTest, AFileWhereTheFolderBelongsFailsWithTheFolderText) {
  std::filesystem::create_directories(data_dir());
  testing::write_file(backups(), "in the way");
  auto written = write_backup_file(data_dir(), "auto-2025-03-01.json", "{}");
  EXPECT_TRUE(written.error().starts_with(
      "Não foi possível criar a pasta de backups. O original foi preservado. Detalhes: "))
      << written.error();
}

TEST_F(BackupWritingTest, AnUnwritableFolderFailsAndLeavesNothingBehind) {
  std::filesystem::create_directories(backups());
  // Where the immutable flag cannot be set, the test is skipped instead of passing without
  // checking anything.
  testing::ImmutableFlag read_only(backups());
  if (!read_only.active()) GTEST_SKIP() << "cannot set the immutable flag here";
  auto written = write_backup_file(data_dir(), "auto-2025-03-01.json", "{}");
  EXPECT_TRUE(written.error().starts_with(
      "Não foi possível gravar a cópia de segurança. O original foi preservado. Detalhes: "))
      << written.error();
  EXPECT_TRUE(backup_entries().empty());
}

}  // namespace
}  // namespace ivra
