/*
 * Drives backup restoring through the host commands on a CallTable over a data folder with a fixed
 * clock. hold_backup takes a backup, given as text or as the name of a copy last read with
 * read_backup, and answers an id. While a text is held, the current stored document is written
 * ahead to a ".pending" file. restore_backup with that id, the expected revision and the next
 * revision stores the backup's workspace with the call's revision and timer, and leaves a
 * before-restore copy of what it replaced. Refusals leave the stored row and the copies untouched.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "commands/host_commands.h"
#include "support/raw_database.h"
#include "support/workspace_fixtures.h"
#include "workspace/restore_document.h"

namespace ivra {
namespace {

using testing::workspace_json;

// The answer when the id or name does not match the held text, including after a restore has let
// it go.
const std::string kNotHeld =
    "O backup conferido não está mais disponível. Confira o backup novamente antes de restaurar.";
// The answer when expectedRevision is not the stored document's revision.
const std::string kConflict =
    "REVISION_CONFLICT: Os dados locais mudaram durante esta alteração. Reabra o aplicativo "
    "antes de continuar; nada foi sobrescrito.";
// Sent with every restore; the stored document takes this timer in place of the backup's.
const nlohmann::json kSafeTimer = {{"status", "paused"}, {"ownerId", nullptr}};

// Reports success without acting, so the host commands can be registered without opening anything.
class NoOpener final : public platform::Opener {
 public:
  Result<void> open_address(const std::string&) override { return Result<void>::success(); }
  Result<void> open_folder(const std::filesystem::path&) override {
    return Result<void>::success();
  }
};

// Reads in binary so the copy's bytes compare exactly with the stored text.
std::string file_text(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

class RestoreBackupTest : public testing::DataFolderTest {
 protected:
  // The fixed time makes the dated names of the copies predictable.
  RestoreBackupTest() {
    set_now(testing::utc(2025, 3, 1, 12));
    add_host_commands(table_, shared_state(), opener_);
  }

  // Stores revisions 0..2, so that the stored document is workspace_json(2, "atual").
  void store_current() {
    ASSERT_TRUE(table_.run("save_workspace", save(workspace_json(0), nullptr)).ok());
    ASSERT_TRUE(table_.run("save_workspace", save(workspace_json(1), 0)).ok());
    ASSERT_TRUE(table_.run("save_workspace", save(workspace_json(2, "atual"), 1)).ok());
  }

  // expected is null for the first save, when there is no stored revision yet; otherwise it is the
  // revision the stored document must have.
  static std::string save(const std::string& document, const nlohmann::json& expected) {
    return nlohmann::json{{"document", document}, {"expectedRevision", expected}}.dump();
  }

  // On success only the id member of the answer is kept; a failure passes through with its
  // message.
  Result<std::string> hold(const nlohmann::json& args) {
    auto held = table_.run("hold_backup", args.dump());
    if (!held) return held;
    return Result<std::string>::success(nlohmann::json::parse(held.value())["id"]);
  }

  // expected must equal the stored revision and revision must be one above it: after
  // store_current, restore(id, 2, 3) is the accepted call.
  Result<std::string> restore(const std::string& id, std::uint64_t expected,
                              std::uint64_t revision) {
    return table_.run("restore_backup", nlohmann::json{{"id", id},
                                                       {"expectedRevision", expected},
                                                       {"revision", revision},
                                                       {"timer", kSafeTimer}}
                                            .dump());
  }

  // Reads the row straight from the SQLite file, bypassing the commands, so checks see what was
  // really written.
  std::string stored() {
    return testing::read_workspace_row(data_dir() / "ivra.sqlite3")->document;
  }

  // rfind with position 0 is a prefix test; a missing backups folder gives an empty list.
  std::vector<std::filesystem::path> before_restore_copies() {
    std::vector<std::filesystem::path> copies;
    if (!std::filesystem::exists(backups())) return copies;
    for (const auto& entry : std::filesystem::directory_iterator(backups())) {
      if (entry.path().filename().string().rfind("before-restore-", 0) == 0) {
        copies.push_back(entry.path());
      }
    }
    return copies;
  }

  // Files written ahead and not published yet.
  std::vector<std::filesystem::path> pending_files() {
    std::vector<std::filesystem::path> files;
    if (!std::filesystem::exists(backups())) return files;
    for (const auto& entry : std::filesystem::directory_iterator(backups())) {
      if (entry.path().extension() == ".pending") files.push_back(entry.path());
    }
    return files;
  }

  CallTable table_;
  NoOpener opener_;
};

// Yields 0 when stat fails; comparing inodes tells a renamed file from a rewritten one.
ino_t inode_of(const std::filesystem::path& path) {
  struct stat metadata {};
  return ::stat(path.c_str(), &metadata) == 0 ? metadata.st_ino : 0;
}

// The stored document as JSON.parse reads it: the backup's workspace with the page's revision
// and timer.
nlohmann::json restored_value(const std::string& tag) {
  auto value = nlohmann::json::parse(workspace_json(9, tag));
  value["revision"] = 3;
  value["timer"] = kSafeTimer;
  return value;
}

TEST_F(RestoreBackupTest, StoresTheHeldWorkspaceAndKeepsWhatItReplaced) {
  const std::string envelope = R"({"format":"ivra-backup","version":1,)"
                               R"("exportedAt":"2025-03-01T10:00:00.000Z","workspace":)" +
                               workspace_json(9, "envelope") + "}";
  // Three spellings of one backup must restore alike: wrapped in a format envelope, a bare
  // workspace, and a bare workspace preceded by a UTF-8 byte-order mark.
  const struct {
    const char* label;
    std::string text;
    std::string tag;
  } cases[] = {
      {"envelope", envelope, "envelope"},
      {"bare document", workspace_json(9, "bare"), "bare"},
      {"byte-order mark", "\xEF\xBB\xBF" + workspace_json(9, "bom"), "bom"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    // Each case starts from an empty data folder, so exactly one before-restore copy is expected.
    std::filesystem::remove_all(data_dir());
    store_current();
    const std::string replaced = stored();
    auto id = hold({{"text", c.text}});
    ASSERT_TRUE(id) << id.error();
    const std::string args = nlohmann::json{
        {"id", id.value()},
        {"expectedRevision", 2},
        {"revision", 3},
        {"timer", kSafeTimer}}.dump();
    // answer rather than run exposes held_text; the arguments equal those of restore(id, 2, 3).
    auto restored = table_.answer("restore_backup", CallArguments{args, {}, {}});
    ASSERT_TRUE(restored) << restored.error();
    EXPECT_EQ(nlohmann::json::parse(stored()), restored_value(c.tag));
    // The answer names the document stored, for the bridge to hold.
    EXPECT_EQ(restored.value().json, "null");
    ASSERT_NE(restored.value().held_text, nullptr);
    EXPECT_EQ(*restored.value().held_text, stored());
    auto copies = before_restore_copies();
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(file_text(copies[0]), replaced);
    // The text is let go once restored.
    EXPECT_EQ(restore(id.value(), 3, 4).error(), kNotHeld);
  }
}

TEST_F(RestoreBackupTest, RestoresABackupWithAnEscapedLoneSurrogateAsWritten) {
  store_current();
  auto id = hold({{"text", workspace_json(9, R"(a\ud800b)")}});
  ASSERT_TRUE(id) << id.error();
  auto restored = restore(id.value(), 2, 3);
  ASSERT_TRUE(restored) << restored.error();
  EXPECT_NE(stored().find(R"("note":"a\ud800b")"), std::string::npos) << stored();
}

TEST_F(RestoreBackupTest, RestoresTheCopyReadLast) {
  store_current();
  // The copy taken here holds revision 2 "atual"; the save that follows moves the stored document
  // to revision 3.
  auto created = table_.run("create_backup", "null");
  ASSERT_TRUE(created) << created.error();
  const std::string name = nlohmann::json::parse(created.value())["name"];
  ASSERT_TRUE(table_.run("save_workspace", save(workspace_json(3, "depois"), 2)).ok());

  EXPECT_EQ(hold({{"name", name}}).error(), kNotHeld);  // not read yet
  ASSERT_TRUE(table_.run("read_backup", nlohmann::json{{"name", name}}.dump()));
  // A name other than the copy last read is refused even after a read.
  EXPECT_EQ(hold({{"name", "manual-outro.json"}}).error(), kNotHeld);
  auto id = hold({{"name", name}});
  ASSERT_TRUE(id) << id.error();
  // Reading a copy again leaves the held text in place.
  ASSERT_TRUE(table_.run("read_backup", nlohmann::json{{"name", name}}.dump()));
  // The save raised the stored revision to 3, so the restore expects 3 and writes 4.
  ASSERT_TRUE(restore(id.value(), 3, 4));
  auto expected = nlohmann::json::parse(workspace_json(2, "atual"));
  expected["revision"] = 4;
  expected["timer"] = kSafeTimer;
  EXPECT_EQ(nlohmann::json::parse(stored()), expected);
}

TEST_F(RestoreBackupTest, TheCopyWrittenWhileHeldIsTheOneKeptWhenNothingChangedSince) {
  store_current();
  const std::string replaced = stored();
  auto id = hold({{"text", workspace_json(9, "a")}});
  ASSERT_TRUE(id);
  // Holding alone writes the current stored text ahead, before any restore is confirmed.
  auto written_ahead = pending_files();
  ASSERT_EQ(written_ahead.size(), 1u);
  EXPECT_EQ(file_text(written_ahead[0]), replaced);
  const ino_t file = inode_of(written_ahead[0]);

  // The learner confirms an hour after the preview: the copy is named and dated then, so the
  // listing orders it among the copies by the restore.
  const auto confirmed = testing::utc(2025, 3, 1, 13);
  set_now(confirmed);
  ASSERT_TRUE(restore(id.value(), 2, 3));
  auto copies = before_restore_copies();
  ASSERT_EQ(copies.size(), 1u);
  // Same inode: the restore renames the pending file instead of writing a new copy.
  EXPECT_EQ(inode_of(copies[0]), file);
  EXPECT_EQ(file_text(copies[0]), replaced);
  // The name carries the confirmation time down to nanoseconds, not the time of holding.
  EXPECT_EQ(copies[0].filename(), "before-restore-2025-03-01T13-00-00-000000000Z.json");
  EXPECT_EQ(std::chrono::file_clock::to_sys(std::filesystem::last_write_time(copies[0])),
            confirmed);
  EXPECT_TRUE(pending_files().empty());
}

TEST_F(RestoreBackupTest, AChangeAfterHoldingMakesTheCopyOfWhatIsReplacedNow) {
  store_current();
  auto id = hold({{"text", workspace_json(9, "a")}});
  ASSERT_TRUE(id);
  // This save makes the pending copy stale, so the restore must copy revision 3 instead.
  ASSERT_TRUE(table_.run("save_workspace", save(workspace_json(3, "depois"), 2)).ok());
  const std::string replaced = stored();

  ASSERT_TRUE(restore(id.value(), 3, 4));
  auto copies = before_restore_copies();
  ASSERT_EQ(copies.size(), 1u);
  EXPECT_EQ(file_text(copies[0]), replaced);
  EXPECT_TRUE(pending_files().empty());
}

// Only one pending file exists at a time: a second hold replaces the first file under a new path
// and publishes nothing.
TEST_F(RestoreBackupTest, HoldingAnotherTextRemovesTheCopyWrittenForThePreviousOne) {
  store_current();
  ASSERT_TRUE(hold({{"text", workspace_json(9, "a")}}));
  auto first = pending_files();
  ASSERT_EQ(first.size(), 1u);
  ASSERT_TRUE(hold({{"text", workspace_json(9, "b")}}));
  auto second = pending_files();
  ASSERT_EQ(second.size(), 1u);
  EXPECT_NE(second[0], first[0]);
  EXPECT_TRUE(before_restore_copies().empty());
}

TEST_F(RestoreBackupTest, RefusalsLeaveTheStoredDocumentAsItWas) {
  store_current();
  const std::string before = stored();
  auto good = hold({{"text", workspace_json(9, "x")}});
  ASSERT_TRUE(good);
  // Revision 1 against stored 2 is a conflict, while 2 with next revision 5 skips ahead and gets
  // its own message.
  const struct {
    const char* label;
    Result<std::string> answer;
    std::string error;
  } cases[] = {
      {"unknown id", restore("desconhecido", 2, 3), kNotHeld},
      {"stale revision", restore(good.value(), 1, 2), kConflict},
      {"revision not one above", restore(good.value(), 2, 5),
       "A revisão da alteração não corresponde ao banco local. Os dados existentes foram "
       "preservados."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    ASSERT_FALSE(c.answer);
    EXPECT_EQ(c.answer.error(), c.error);
  }
  // These texts are valid JSON and so are held, but they are refused at restore because they hold
  // no usable workspace.
  const struct {
    const char* label;
    std::string text;
    std::string error;
  } invalid[] = {
      {"an array", "[1,2]", "O backup não contém um workspace válido."},
      {"envelope without workspace", R"({"format":"ivra-backup"})",
       "O backup não contém um workspace válido."},
      {"wrong version", R"({"version":2,"revision":0})",
       "A versão do workspace não é compatível com este aplicativo."},
  };
  // Text that is not JSON, or is cut short, is refused at hold already, so no id is given.
  for (const char* text : {"não é JSON", R"({"version":1,"tasks":[)"}) {
    EXPECT_EQ(hold({{"text", text}}).error(), "O backup não contém um JSON válido.") << text;
  }
  std::string last_id;
  for (const auto& c : invalid) {
    SCOPED_TRACE(c.label);
    auto id = hold({{"text", c.text}});
    ASSERT_TRUE(id);
    EXPECT_EQ(restore(id.value(), 2, 3).error(), c.error);
    last_id = id.value();
  }
  EXPECT_EQ(stored(), before);
  EXPECT_TRUE(before_restore_copies().empty());
  // A refusal keeps the text held; holding another lets the previous one go.
  EXPECT_NE(restore(last_id, 2, 3).error(), kNotHeld);
  EXPECT_EQ(restore(good.value(), 2, 3).error(), kNotHeld);
}

TEST(RestoredDocument, KeepsTheWorkspaceAsWrittenAndReplacesOnlyRevisionAndTimer) {
  // Escaped keys, repeated members and layout: the stored text reads as JSON.parse reads the
  // backup's workspace, apart from the two members replaced.
  const std::string workspace =
      "{ \"version\": 1,\n\t\"revision\": 7, \"timer\": {\"status\":\"running\"}, "
      "\"tim\\u0065r\": {}, \"subjects\": [],\n \"nodes\": [], "
      "\"tasks\": [{\"title\":\"a\\u00e7\\u00e3o \\\"x\\\"\"}], \"resources\": [], "
      "\"sessions\": [], \"settings\": "
      R"({"a":"c:\\", "q":"}]\"{[ \\\" ,"})"
      ", \"settings\": {\"b\":\n 2.50}, \"revision\": 8 }";
  // Each envelope repeats workspace, and the full workspace comes last; as with JSON.parse, the
  // last member wins whatever the position of format.
  const struct {
    const char* label;
    std::string text;
  } cases[] = {
      {"envelope, format first",
       R"({ "format" : "ivra-backup", "workspace": {"version":1}, "workspace" : )" + workspace +
           "}"},
      {"envelope, format last",
       R"({"workspace":{"version":2},"workspace":)" + workspace + R"(,"format":"ivra-backup"})"},
      {"bare document", workspace},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    // Revision 42 and a paused timer replace both copies of the repeated revision and timer
    // members.
    auto built = restored_document(c.text, 42, R"({"status":"paused"})");
    ASSERT_TRUE(built) << built.error();
    // Stored compact: the layout goes, the spaces inside strings stay.
    EXPECT_EQ(built.value().find_first_of("\n\t"), std::string::npos);
    // Exactly 3 spaces remain: one in the task title and two in the "q" setting.
    EXPECT_EQ(std::count(built.value().begin(), built.value().end(), ' '), 3);
    auto expected = nlohmann::json::parse(workspace);
    expected["revision"] = 42;
    expected["timer"] = {{"status", "paused"}};
    // Compared as parsed JSON, so escape spelling and member order do not matter.
    EXPECT_EQ(nlohmann::json::parse(built.value()), expected);
  }
}

}  // namespace
}  // namespace ivra
