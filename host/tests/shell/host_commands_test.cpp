/*
 * Runs the host commands through a CallTable filled by add_host_commands, with a recording opener
 * in place of the desktop, and checks their JSON answers and their effects on the data folder. The
 * tests cover a fresh install that reads without creating anything, saved text that comes back
 * byte for byte, and creating and reading backups. They also cover refusals that write nothing,
 * the busy texts when the storage lock is broken, and opening the data folder. A last check makes
 * sure paths that are not UTF-8 are made valid before they reach JSON.
 */
#include "commands/host_commands.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "commands/call_results.h"
#include "support/temp_dir.h"
#include "support/workspace_fixtures.h"

namespace ivra {
namespace {

// Records each address and folder in order, and open_folder fails with the failure text whenever
// it is not empty.
class RecordingOpener final : public platform::Opener {
 public:
  Result<void> open_address(const std::string& address) override {
    opened.push_back(address);
    return Result<void>::success();
  }
  Result<void> open_folder(const std::filesystem::path& folder) override {
    opened.push_back(folder.string());
    if (!failure.empty()) return Result<void>::failure(failure);
    return Result<void>::success();
  }
  std::vector<std::string> opened;
  std::string failure;
};

class HostCommandsTest : public testing::DataFolderTest {
 protected:
  // Commands are registered against the fixture's shared state, so they use the fixture's data
  // folder.
  HostCommandsTest() { add_host_commands(table_, shared_state(), opener_); }

  // Arguments are sent as their JSON dump, so the default nullptr sends null.
  Result<std::string> call(std::string_view name, const nlohmann::json& args = nullptr) {
    return table_.run(name, args.dump());
  }

  std::string save_args(std::uint64_t revision, std::optional<std::uint64_t> expected,
                        bool backup_before = false) {
    nlohmann::json args{{"document", testing::workspace_json(revision)},
                        {"backupBefore", backup_before}};
    // An absent expected revision is sent as JSON null rather than left out.
    args["expectedRevision"] = expected ? nlohmann::json(*expected) : nlohmann::json();
    return args.dump();
  }

  CallTable table_;
  RecordingOpener opener_;
};

TEST_F(HostCommandsTest, FreshInstallationLoadsNullAndListsNoBackupsWithoutTouchingDisk) {
  auto info = call("desktop_info");
  ASSERT_TRUE(info.ok()) << info.error();
  // desktop_info only reports paths, so the data folder still does not exist afterwards.
  EXPECT_FALSE(std::filesystem::exists(data_dir()));
  const auto expected =
      nlohmann::ordered_json{{"dataDir", data_dir().string()},
                             {"databasePath", (data_dir() / "ivra.sqlite3").string()},
                             {"backupsDir", (data_dir() / "backups").string()},
                             {"backups", nlohmann::ordered_json::array()}};
  // Compared as text, so the member order dataDir, databasePath, backupsDir, backups is part of
  // the expected answer.
  EXPECT_EQ(info.value(), expected.dump());

  // Before any save, load_workspace answers JSON null.
  EXPECT_EQ(call("load_workspace").value(), "null");
}

TEST_F(HostCommandsTest, SavedTextComesBackUnchangedAsAJsonString) {
  // Escapes, spacing and non-ASCII text that a re-serialisation would change.
  const std::string document =
      R"({ "version": 1, "revision": 0, "subjects": [], "nodes": [], "tasks": [],)"
      R"( "resources": [], "sessions": [], "settings": {"nota": "linha\n \"aspas\" ção \u00e7"},)"
      R"( "timer": {} })";
  auto saved = table_.run("save_workspace", nlohmann::json{{"document", document}}.dump());
  ASSERT_TRUE(saved.ok()) << saved.error();
  EXPECT_EQ(saved.value(), "null");
  auto loaded = call("load_workspace");
  ASSERT_TRUE(loaded.ok());
  // The answer is a JSON string whose value is exactly the saved text, not a re-serialised copy.
  EXPECT_EQ(nlohmann::json::parse(loaded.value()).get<std::string>(), document);

  // Only document and expectedRevision: backupBefore counts as false.
  ASSERT_TRUE(table_
                  .run("save_workspace", nlohmann::json{{"document", testing::workspace_json(1)},
                                                        {"expectedRevision", 0}}
                                             .dump())
                  .ok());
  // Every entry in the backups folder must start with auto-.
  for (const auto& entry : std::filesystem::directory_iterator(backups())) {
    EXPECT_EQ(entry.path().filename().string().rfind("auto-", 0), 0u);
  }
}

TEST_F(HostCommandsTest, BackupCommandsAnswerBackupInfoAndText) {
  ASSERT_TRUE(table_.run("save_workspace", save_args(0, std::nullopt)).ok());
  // The second save asks for a backup before writing.
  ASSERT_TRUE(table_.run("save_workspace", save_args(1, 0, true)).ok());

  auto created = call("create_backup");
  ASSERT_TRUE(created.ok()) << created.error();
  const auto info = nlohmann::ordered_json::parse(created.value());
  std::vector<std::string> keys;
  for (const auto& item : info.items()) keys.push_back(item.key());
  // The backup info lists name, createdAt and size in that order, and size is the byte length of
  // the last saved document.
  EXPECT_EQ(keys, (std::vector<std::string>{"name", "createdAt", "size"}));
  EXPECT_EQ(info["size"], testing::workspace_json(1).size());

  auto text = table_.run("read_backup", nlohmann::json{{"name", info["name"]}}.dump());
  ASSERT_TRUE(text.ok()) << text.error();
  EXPECT_EQ(nlohmann::json::parse(text.value()).get<std::string>(), testing::workspace_json(1));
  // Answered as JSON, so that the copy never replaces the document as the text the page and
  // the host both hold.
  const std::string args = nlohmann::json{{"name", info["name"]}}.dump();
  auto answer = table_.answer("read_backup", ivra::CallArguments{args, {}, {}});
  ASSERT_TRUE(answer.ok()) << answer.error();
  // Through answer, read_backup gives no text member, only its JSON result.
  EXPECT_FALSE(answer.value().text.has_value());

  auto listed = nlohmann::json::parse(call("desktop_info").value());
  EXPECT_EQ(listed["backups"].size(), 3u);  // daily, before-restore, manual
  // The manual backup just created is listed first.
  EXPECT_EQ(listed["backups"][0]["name"], info["name"]);
}

TEST_F(HostCommandsTest, RefusedArgumentsWriteNothing) {
  ASSERT_TRUE(table_.run("save_workspace", save_args(0, std::nullopt)).ok());
  const auto before = call("load_workspace").value();
  // A missing document, a number as the document and a negative revision are each refused with the
  // save_workspace prefix.
  for (const char* args : {R"({"expectedRevision":0})", R"({"document":1})",
                           R"({"document":"{}","expectedRevision":-1})"}) {
    auto refused = table_.run("save_workspace", args);
    ASSERT_FALSE(refused.ok()) << args;
    EXPECT_EQ(refused.error().rfind("Argumentos inválidos para save_workspace", 0), 0u);
  }
  // The stored document is unchanged and no backups folder has appeared.
  EXPECT_EQ(call("load_workspace").value(), before);
  EXPECT_FALSE(std::filesystem::exists(backups()));
  EXPECT_EQ(call("read_backup").error(),
            "Argumentos inválidos para read_backup: \"name\" deve ser um texto.");
}

TEST_F(HostCommandsTest, ABrokenStorageLockAnswersTheBusyTexts) {
  // With the lock broken, desktop_info and load_workspace each answer their own busy text.
  state().storage_lock.break_lock();
  EXPECT_EQ(call("desktop_info").error(), "O armazenamento local está ocupado. Tente novamente.");
  EXPECT_EQ(call("load_workspace").error(),
            "O armazenamento local está ocupado. Feche e abra o aplicativo novamente.");
  // open_data_folder does not take the lock.
  EXPECT_TRUE(call("open_data_folder").ok());
}

TEST_F(HostCommandsTest, OpenDataFolderCreatesTheFolderAndShowsIt) {
  // The folder is created and its path is passed to the opener, once.
  EXPECT_EQ(call("open_data_folder").value(), "null");
  EXPECT_TRUE(std::filesystem::is_directory(data_dir()));
  EXPECT_EQ(opener_.opened, std::vector<std::string>{data_dir().string()});

  opener_.failure = "nenhum aplicativo para pastas";
  // An opener failure is returned after the prefix.
  EXPECT_EQ(call("open_data_folder").error(),
            "Não foi possível abrir o Explorador de Arquivos: nenhum aplicativo para pastas");
}

TEST(OpenDataFolderTest, AFolderThatCannotBeCreatedIsReportedAndNotOpened) {
  testing::TempDir temp;
  testing::write_file(temp.path() / "file", "x");
  auto state = std::make_shared<HostState>();
  // The data folder would sit under a regular file, so it cannot be created.
  state->data_dir = temp.path() / "file" / "app.ivra.workspace";
  RecordingOpener opener;
  CallTable table;
  add_host_commands(table, state, opener);
  auto failed = table.run("open_data_folder", "null");
  ASSERT_FALSE(failed.ok());
  EXPECT_EQ(failed.error().rfind("Não foi possível abrir a pasta de dados: ", 0), 0u)
      << failed.error();
  // The opener is not called when the folder could not be created.
  EXPECT_TRUE(opener.opened.empty());
}

TEST(CallResultsTest, PathsThatAreNotUtf8BecomeReplacementCharacters) {
  // The \xff byte in each path must reach the JSON as U+FFFD.
  DesktopInfo info{"/dados/\xff", "/dados/\xff/ivra.sqlite3", "/dados/\xff/backups", {}};
  const auto text = json_text(desktop_info_json(info));
  EXPECT_EQ(nlohmann::json::parse(text)["dataDir"], "/dados/\xEF\xBF\xBD");
}

}  // namespace
}  // namespace ivra
