/*
 * Covers load_document's handling of the data folder and database file: creating a fresh schema on
 * first load, returning stored text unchanged, and failing without touching anything when the
 * folder, file, schema version or stored row is wrong. Most failures share a prefix built by
 * preserved(), followed by details.
 */
#include "store/workspace_store.h"

#include <gtest/gtest.h>

#include "support/immutable_flag.h"
#include "support/raw_database.h"
#include "support/workspace_fixtures.h"
#include "workspace/save_document.h"

namespace ivra {
namespace {

using testing::query_text;
using testing::workspace_json;

class WorkspaceStoreTest : public testing::DataFolderTest {
 protected:
  std::filesystem::path database() const { return data_dir() / "ivra.sqlite3"; }
};

std::string preserved(const std::string& action) {
  // For example, preserved("abrir o banco local") is the prefix checked when the database cannot
  // be opened.
  return "Não foi possível " + action + ". O original foi preservado. Detalhes: ";
}

TEST_F(WorkspaceStoreTest, FirstLoadCreatesAnEmptyVersionOneDatabase) {
  auto loaded = load_document(state());
  ASSERT_TRUE(loaded) << loaded.error();
  // The load succeeds with an empty optional: there is no document yet.
  EXPECT_FALSE(loaded.value());
  EXPECT_EQ(query_text(database(), "PRAGMA user_version"), "1");
  // The new database uses write-ahead logging.
  EXPECT_EQ(query_text(database(), "PRAGMA journal_mode"), "wal");
  EXPECT_EQ(query_text(database(), "SELECT count(*) FROM workspace"), "0");
  // A plain load creates no backups folder.
  EXPECT_FALSE(std::filesystem::exists(backups()));
}

TEST_F(WorkspaceStoreTest, LoadGivesTheStoredTextByteForByte) {
  // Odd spacing, a tab, a newline, non-ASCII text and trailing blanks: the store keeps the exact
  // text and does not rewrite the JSON.
  const std::string document =
      "{ \"version\" : 1,\n\t\"revision\":0, \"subjects\":[], \"nodes\":[], \"tasks\":[], "
      "\"resources\":[], \"sessions\":[], \"settings\":{\"t\":\"Ação ✓\"}, \"timer\":{} }  ";
  ASSERT_TRUE(save_document(state(), document, std::nullopt, false));
  auto loaded = load_document(state());
  ASSERT_TRUE(loaded) << loaded.error();
  EXPECT_EQ(loaded.value(), document);
}

TEST_F(WorkspaceStoreTest, AnUncreatableDataFolderFailsWithTheFolderText) {
  // Running as root defeats permission bits; a file in the way and /proc do not.
  std::filesystem::create_directories(data_dir().parent_path());
  testing::write_file(data_dir(), "not a folder");
  // The data folder itself being a file, a folder beneath that file, and a path under /proc all
  // make folder creation fail.
  for (const std::filesystem::path& folder :
       {data_dir(), data_dir() / "nested", std::filesystem::path("/proc/ivra-test/data")}) {
    state().data_dir = folder;
    auto loaded = load_document(state());
    ASSERT_FALSE(loaded) << folder;
    EXPECT_TRUE(loaded.error().starts_with(preserved("abrir a pasta de dados"))) << loaded.error();
    // Save fails on the same folder step.
    EXPECT_FALSE(save_document(state(), workspace_json(0), std::nullopt, false));
  }
}

TEST_F(WorkspaceStoreTest, AnUnwritableDataFolderFailsToOpenTheDatabase) {
  std::filesystem::create_directories(data_dir());
  // An immutable folder refuses new entries, so the database file cannot be created inside it.
  testing::ImmutableFlag read_only(data_dir());
  if (!read_only.active()) GTEST_SKIP() << "cannot set the immutable flag here";
  auto loaded = load_document(state());
  ASSERT_FALSE(loaded);
  EXPECT_TRUE(loaded.error().starts_with(preserved("abrir o banco local"))) << loaded.error();
}

TEST_F(WorkspaceStoreTest, ADatabasePathThatIsAFolderFailsToOpen) {
  std::filesystem::create_directories(database());
  auto loaded = load_document(state());
  ASSERT_FALSE(loaded);
  EXPECT_TRUE(loaded.error().starts_with(preserved("abrir o banco local"))) << loaded.error();
}

TEST_F(WorkspaceStoreTest, AFileThatIsNotADatabaseFailsReadingItsVersion) {
  std::filesystem::create_directories(data_dir());
  const std::string garbage(8192, 'x');
  // 8192 bytes of 'x' is no SQLite file, so reading user_version fails.
  testing::write_file(database(), garbage);
  auto loaded = load_document(state());
  ASSERT_FALSE(loaded);
  EXPECT_TRUE(loaded.error().starts_with(preserved("ler a versão do banco local")))
      << loaded.error();
  // The file is left byte for byte as it was.
  EXPECT_EQ(testing::read_file(database()), garbage);
}

TEST_F(WorkspaceStoreTest, ANewerSchemaIsNeverTouched) {
  const std::string newer =
      "Este banco foi criado por uma versão mais recente do Ivra. Atualize o aplicativo; os "
      "dados foram preservados.";
  // Both a higher version and a negative one count as newer than the app.
  for (const char* version : {"2", "-1"}) {
    SCOPED_TRACE(version);
    // Each pass starts from a new folder so the versions do not mix.
    std::filesystem::remove_all(data_dir());
    std::filesystem::create_directories(data_dir());
    testing::execute_sql(database(),
                         "CREATE TABLE other (x); PRAGMA user_version = " + std::string(version));
    const std::string before = testing::read_file(database());

    EXPECT_EQ(load_document(state()).error(), newer);
    EXPECT_EQ(save_document(state(), workspace_json(0), std::nullopt, false).error(), newer);
    EXPECT_EQ(testing::read_file(database()), before);
    // Still "delete": the store did not even switch the journal mode to WAL.
    EXPECT_EQ(query_text(database(), "PRAGMA journal_mode"), "delete");
  }
}

TEST_F(WorkspaceStoreTest, AStoredRowOfTheWrongTypesFailsTheRead) {
  // Creates the schema first so the inserts below have a table to go into.
  ASSERT_TRUE(load_document(state()));
  // In order: a negative revision, a real revision, a text revision, and a document stored as a
  // blob rather than text.
  for (const char* row : {"(1, -1, '{}', 'x')", "(1, 2.5, '{}', 'x')", "(1, 'seven', '{}', 'x')",
                          "(1, 0, x'7b7d', 'x')"}) {
    SCOPED_TRACE(row);
    testing::execute_sql(database(),
                         std::string("PRAGMA ignore_check_constraints = ON; DELETE FROM workspace; "
                                     "INSERT INTO workspace VALUES ") +
                             row);
    auto loaded = load_document(state());
    ASSERT_FALSE(loaded);
    EXPECT_TRUE(loaded.error().starts_with(preserved("ler o workspace do banco local")))
        << loaded.error();
  }
}

}  // namespace
}  // namespace ivra
