/*
 * Drives save_document against a real data folder and checks the stored row and the backups folder
 * through raw SQLite access. The fixture fixes the clock at noon UTC on 2025-03-01, and
 * store_revision builds history by chaining ordinary saves. The tests cover revision rules
 * (expected revision against the stored one, then new revision as expected plus one), refusal of
 * damaged stored data, the daily and before-restore copies, and failures of the copy step or the
 * database lock, each leaving the stored row as it was.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include "backups/backup_listing.h"
#include "store/workspace_store.h"
#include "support/immutable_flag.h"
#include "support/raw_database.h"
#include "support/workspace_fixtures.h"
#include "workspace/save_document.h"

namespace ivra {
namespace {

using testing::utc;
using testing::workspace_json;

// Returned when the expected revision does not match what is stored, including a first-save call
// (nullopt) when a row already exists.
const std::string kConflict =
    "REVISION_CONFLICT: Os dados locais mudaram durante esta alteração. Reabra o aplicativo "
    "antes de continuar; nada foi sobrescrito.";
// Returned when the expected revision matches the store but the new document's revision is not the
// next one, or the stored document disagrees with its revision column.
const std::string kDiscontinuous =
    "A revisão da alteração não corresponde ao banco local. Os dados existentes foram "
    "preservados.";
// Returned when the stored document cannot be parsed; it blocks every save mode.
const std::string kInvalidStored =
    "Os dados existentes do banco local estão inválidos e foram preservados. Exporte uma cópia "
    "antes de tentar recuperá-los.";

class WorkspaceSaveTest : public testing::DataFolderTest {
 protected:
  // Fixes updated_at for saves in this fixture at "2025-03-01T12:00:00+00:00".
  WorkspaceSaveTest() { set_now(utc(2025, 3, 1, 12)); }

  std::filesystem::path database() const { return data_dir() / "ivra.sqlite3"; }

  // Stores revision `revision` through ordinary saves from 0.
  void store_revision(std::uint64_t revision) {
    ASSERT_TRUE(save_document(state(), workspace_json(0), std::nullopt, false));
    for (std::uint64_t r = 1; r <= revision; ++r) {
      // From revision 1 on, the first of these saves also writes the day's automatic copy, which
      // is why several tests clear the backups folder afterwards.
      auto saved = save_document(state(), workspace_json(r), r - 1, false);
      ASSERT_TRUE(saved) << saved.error();
    }
  }

  std::optional<std::string> stored_document() {
    auto row = testing::read_workspace_row(database());
    // nullopt when there is no row with id 1.
    if (!row) return std::nullopt;
    return row->document;
  }

  std::vector<std::string> backup_names() {
    std::vector<std::string> names;
    // Unlike backup_entries, a missing folder yields an empty list instead of throwing.
    if (!std::filesystem::exists(backups())) return names;
    for (const auto& entry : std::filesystem::directory_iterator(backups())) {
      names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }
};

TEST_F(WorkspaceSaveTest, FirstSaveStoresTheDocumentAndASecondFirstSaveConflicts) {
  auto saved = save_document(state(), workspace_json(0), std::nullopt, false);
  ASSERT_TRUE(saved) << saved.error();
  auto row = testing::read_workspace_row(database());
  ASSERT_TRUE(row);
  EXPECT_EQ(row->revision, 0);
  EXPECT_EQ(row->document, workspace_json(0));
  EXPECT_EQ(row->updated_at, "2025-03-01T12:00:00+00:00");

  // Same revision, different content, again in first-save mode: refused because a row now exists.
  EXPECT_EQ(save_document(state(), workspace_json(0, "other"), std::nullopt, false).error(),
            kConflict);
  EXPECT_EQ(stored_document(), workspace_json(0));
  // The first document gets no daily copy.
  EXPECT_TRUE(backup_names().empty());
}

TEST_F(WorkspaceSaveTest, AFirstDocumentMayCarryAnyRevision) {
  // A first save does not require revision 0.
  ASSERT_TRUE(save_document(state(), workspace_json(41), std::nullopt, false));
  EXPECT_EQ(testing::read_workspace_row(database())->revision, 41);
}

TEST_F(WorkspaceSaveTest, TheNextRevisionReplacesTheRow) {
  store_revision(7);
  set_now(utc(2025, 3, 1, 13, 0, 0, std::chrono::milliseconds(250)));
  auto saved = save_document(state(), workspace_json(8, "new"), 7, false);
  ASSERT_TRUE(saved) << saved.error();
  auto row = testing::read_workspace_row(database());
  EXPECT_EQ(row->revision, 8);
  EXPECT_EQ(row->document, workspace_json(8, "new"));
  // The 250 ms fraction prints with three digits, using the offset form.
  EXPECT_EQ(row->updated_at, "2025-03-01T13:00:00.250+00:00");
}

TEST_F(WorkspaceSaveTest, RefusedSavesChangeNothing) {
  store_revision(7);
  // Cleared so any copy made by a refused save would show up below.
  std::filesystem::remove_all(backups());
  const std::string before = *stored_document();
  struct Case {
    std::string document;
    std::optional<std::uint64_t> expected;
    std::string message;
  } cases[] = {
      {workspace_json(7), 6, kConflict},
      {workspace_json(8), std::nullopt, kConflict},
      {workspace_json(9), 6, kConflict},
      {workspace_json(9), 7, kDiscontinuous},
      {workspace_json(7), 7, kDiscontinuous},
      {workspace_json(6), 7, kDiscontinuous},
      {"{}", 7, "A versão do workspace não é compatível com este aplicativo."},
  };
  for (const Case& c : cases) {
    auto saved = save_document(state(), c.document, c.expected, false);
    EXPECT_EQ(saved.error(), c.message) << c.document;
  }
  EXPECT_EQ(stored_document(), before);
  // Not even a daily copy is made for a refused save.
  EXPECT_TRUE(backup_names().empty());
}

TEST_F(WorkspaceSaveTest, AnExpectedRevisionWithNothingStoredConflicts) {
  // Expecting revision 0 when nothing is stored is a conflict, and no row is written.
  EXPECT_EQ(save_document(state(), workspace_json(1), 0, false).error(), kConflict);
  EXPECT_FALSE(stored_document());
}

TEST_F(WorkspaceSaveTest, AnInvalidDocumentIsRefusedBeforeTouchingTheDisk) {
  EXPECT_FALSE(save_document(state(), "nonsense", std::nullopt, false));
  // The data folder is never created, so parsing happens before any disk access.
  EXPECT_FALSE(std::filesystem::exists(data_dir()));
}

TEST_F(WorkspaceSaveTest, DamagedStoredDataIsLoadedButNeverOverwritten) {
  store_revision(3);
  std::filesystem::remove_all(backups());
  const std::string damaged = R"({"version":1,"revision":3,"subjects":[)";
  // Truncated JSON written straight into the row, bypassing the save checks.
  testing::execute_sql(database(), "UPDATE workspace SET document = '" + damaged + "'");

  // Loading returns the stored text as it is, even though it no longer parses.
  EXPECT_EQ(load_document(state()).value(), damaged);
  EXPECT_EQ(save_document(state(), workspace_json(4), 3, false).error(), kInvalidStored);
  EXPECT_EQ(save_document(state(), workspace_json(4), 3, true).error(), kInvalidStored);
  EXPECT_EQ(stored_document(), damaged);
  EXPECT_TRUE(backup_names().empty());
}

TEST_F(WorkspaceSaveTest, AStoredDocumentDisagreeingWithItsRevisionColumnIsRefused) {
  store_revision(3);
  testing::execute_sql(database(), "UPDATE workspace SET revision = 2");
  // The column says 2 and the new document says 3 = 2 + 1, yet the save is refused because the
  // stored document itself carries revision 3.
  EXPECT_EQ(save_document(state(), workspace_json(3), 2, false).error(), kDiscontinuous);
  EXPECT_EQ(stored_document(), workspace_json(3));
}

TEST_F(WorkspaceSaveTest, FirstChangeOfTheDayCopiesThePreviousDocumentOnce) {
  store_revision(1);
  std::filesystem::remove_all(backups());
  ASSERT_TRUE(save_document(state(), workspace_json(2), 1, false));
  ASSERT_TRUE(save_document(state(), workspace_json(3), 2, false));
  // Two changes on the same day make one copy, holding revision 1: the document as it was before
  // the day's first change.
  EXPECT_EQ(backup_names(), std::vector<std::string>{"auto-2025-03-01.json"});
  EXPECT_EQ(testing::read_file(backups() / "auto-2025-03-01.json"), workspace_json(1));
}

TEST_F(WorkspaceSaveTest, SavesEitherSideOfMidnightUtcMakeTwoDailyCopies) {
  // 23:59:59.999 and 00:00:00 UTC are 20:59 and 21:00 on the same day in São Paulo.
  set_now(utc(2025, 3, 1, 23, 59, 59, std::chrono::milliseconds(999)));
  store_revision(1);
  set_now(utc(2025, 3, 2, 0, 0, 0));
  // The first two saves at 23:59:59.999 on 03-01 copied revision 0; this save at 00:00 on 03-02
  // copies revision 1 under the new UTC date.
  ASSERT_TRUE(save_document(state(), workspace_json(2), 1, false));
  EXPECT_EQ(backup_names(),
            (std::vector<std::string>{"auto-2025-03-01.json", "auto-2025-03-02.json"}));
  EXPECT_EQ(testing::read_file(backups() / "auto-2025-03-01.json"), workspace_json(0));
  EXPECT_EQ(testing::read_file(backups() / "auto-2025-03-02.json"), workspace_json(1));
}

TEST_F(WorkspaceSaveTest, BackupBeforeCopiesTheReplacedDocumentFirst) {
  store_revision(1);
  set_now(utc(2025, 3, 1, 12, 34, 56, std::chrono::milliseconds(250)));
  // The `true` flag asks for the replaced document to be copied before it is overwritten.
  ASSERT_TRUE(save_document(state(), workspace_json(2, "restored"), 1, true));
  // The file timestamp spells out all nine fraction digits, so 250 ms appears as 250000000.
  const std::string copy = "before-restore-2025-03-01T12-34-56-250000000Z.json";
  EXPECT_EQ(testing::read_file(backups() / copy), workspace_json(1));
  EXPECT_EQ(stored_document(), workspace_json(2, "restored"));
}

TEST_F(WorkspaceSaveTest, AFailedCopyFailsTheSaveAndKeepsTheRow) {
  store_revision(1);
  std::filesystem::remove_all(backups());
  // A regular file where the folder should be makes both copy paths fail.
  testing::write_file(backups(), "a file where the folder belongs");
  auto restore = save_document(state(), workspace_json(2), 1, true);
  // The before-restore path fails while creating the folder.
  EXPECT_TRUE(restore.error().starts_with(
      "Não foi possível criar a pasta de backups. O original foi preservado. Detalhes: "))
      << restore.error();
  auto daily = save_document(state(), workspace_json(2), 1, false);
  // The daily path fails earlier, while checking for the day's copy.
  EXPECT_TRUE(daily.error().starts_with(
      "Não foi possível consultar a cópia diária. O original foi preservado. Detalhes: "))
      << daily.error();
  EXPECT_EQ(stored_document(), workspace_json(1));
  // Nothing was left open: the next save goes through once the folder is usable.
  std::filesystem::remove(backups());
  ASSERT_TRUE(save_document(state(), workspace_json(2), 1, false));
}

TEST_F(WorkspaceSaveTest, ADailyCopyFailingAfterItsWriteFailsOnlyTheFirstSaveOfTheDay) {
  store_revision(1);
  std::filesystem::remove_all(backups());
  std::filesystem::create_directories(backups());
  // Thirty January copies fill the folder, so adding today's copy makes the save prune, which
  // reaches auto-2025-01-01.json.
  for (int day = 1; day <= 30; ++day) {
    char name[32];
    std::snprintf(name, sizeof name, "auto-2025-01-%02d.json", day);
    testing::write_file(backups() / name, "{}");
  }
  // The oldest daily copy cannot be pruned, so the first save of the day fails after its
  // daily copy is written.
  testing::ImmutableFlag stuck(backups() / "auto-2025-01-01.json");
  // The immutable flag needs file-system and privilege support; without it the test skips.
  if (!stuck.active()) GTEST_SKIP() << "cannot set the immutable flag here";
  auto first = save_document(state(), workspace_json(2), 1, false);
  EXPECT_TRUE(first.error().starts_with("Não foi possível organizar as cópias diárias."))
      << first.error();
  EXPECT_EQ(stored_document(), workspace_json(1));
  // The copy was written before pruning failed, while the row still holds revision 1.
  EXPECT_EQ(testing::read_file(backups() / "auto-2025-03-01.json"), workspace_json(1));
  // The day's copy exists now: the next save neither lists nor prunes, and goes through.
  auto second = save_document(state(), workspace_json(2), 1, false);
  ASSERT_TRUE(second) << second.error();
  EXPECT_EQ(stored_document(), workspace_json(2));
}

TEST_F(WorkspaceSaveTest, AnotherWriterHoldingTheDatabaseMakesTheSaveWaitThenFail) {
  store_revision(1);
  // Another connection holds the write lock; the save retries for the busy timeout (5 s),
  // then gives up with the engine's busy text.
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(database().c_str(), &db), SQLITE_OK);
  // BEGIN IMMEDIATE takes the database's write lock on this second connection and holds it until
  // the rollback.
  ASSERT_EQ(sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  auto saved = save_document(state(), workspace_json(2), 1, false);
  // Released only after save_document returns, so the save met the held lock throughout its wait.
  sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(db);
  EXPECT_TRUE(saved.error().starts_with(
      "Não foi possível iniciar a gravação local. O original foi preservado. Detalhes: "))
      << saved.error();
  EXPECT_EQ(stored_document(), workspace_json(1));
}

}  // namespace
}  // namespace ivra
