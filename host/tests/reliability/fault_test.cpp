#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <fstream>
#include <map>

#include "backups/backup_listing.h"
#include "backups/backup_reading.h"
#include "backups/stale_pending_files.h"
#include "store/workspace_store.h"
#include "support/raw_database.h"
#include "support/workspace_fixtures.h"
#include "test_mount.h"
#include "workspace/manual_backup.h"
#include "workspace/save_document.h"

namespace ivra {
namespace {

using testing::workspace_json;

std::string sized_document(std::uint64_t revision, std::size_t size) {
  return workspace_json(revision, std::string(size, static_cast<char>('a' + revision % 26)));
}

// Everything the learner could lose: the stored row and every entry of the backups folder,
// byte for byte (links by their target, other special files by their kind).
struct Stored {
  std::optional<testing::RawRow> row;
  std::map<std::string, std::string> backups;

  bool operator==(const Stored& other) const {
    bool same_row =
        row.has_value() == other.row.has_value() &&
        (!row || (row->revision == other.row->revision && row->document == other.row->document &&
                  row->updated_at == other.row->updated_at));
    return same_row && backups == other.backups;
  }
};

Stored read_stored(const std::filesystem::path& data_dir) {
  Stored stored;
  stored.row = testing::read_workspace_row(data_dir / "ivra.sqlite3");
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(data_dir / "backups", error)) {
    const std::string name = entry.path().filename().string();
    if (entry.is_symlink()) {
      stored.backups[name] = "link to " + std::filesystem::read_symlink(entry.path()).string();
    } else if (entry.is_regular_file()) {
      stored.backups[name] = testing::read_file(entry.path());
    } else {
      stored.backups[name] = entry.is_directory() ? "folder" : "special file";
    }
  }
  return stored;
}

std::string host_error_text(const std::string& action, const std::string& detail) {
  return "Não foi possível " + action + ". O original foi preservado. Detalhes: " + detail;
}

class FaultTest : public testing::DataFolderTest {
 protected:
  // A stored document with one daily and one manual copy.
  void store_with_copies(std::size_t size) {
    ASSERT_TRUE(save_document(state(), sized_document(0, size), std::nullopt, false));
    ASSERT_TRUE(save_document(state(), sized_document(1, size), 0, false));
    auto copy = create_manual_backup(state());
    ASSERT_TRUE(copy) << copy.error();
  }
};

// Fills the file system of `folder` to the last block but `left` bytes.
void fill_disk(const std::filesystem::path& folder, std::size_t left) {
  const auto reserve = folder / "reserve";
  testing::write_file(reserve, std::string(left, 'r'));
  std::ofstream filler(folder / "filler", std::ios::binary);
  const std::string block(4096, 'f');
  while (filler.write(block.data(), block.size())) {
  }
  filler.close();
  // A small tail after the last whole block.
  std::ofstream tail(folder / "tail", std::ios::binary);
  while (tail.put('t')) {
  }
  tail.close();
  std::filesystem::remove(reserve);
}

TEST_F(FaultTest, AFullDiskRefusesSavesAndCopiesWithTheirTextsAndKeepsEverything) {
  std::filesystem::create_directories(data_dir());
  auto disk = testing::TestMount::small_disk(data_dir(), 4 * 1024 * 1024);
  if (!disk.mounted()) GTEST_SKIP() << "no small disk to fill here (" << disk.error() << ")";
  store_with_copies(300 * 1024);
  const auto filler_folder = data_dir() / "filler";
  std::filesystem::create_directory(filler_folder);
  // Room to open the database and read, not to write a copy or a new document.
  fill_disk(filler_folder, 96 * 1024);
  const Stored before = read_stored(data_dir());

  EXPECT_EQ(save_document(state(), sized_document(2, 600 * 1024), 1, false).error(),
            host_error_text("confirmar a gravação do workspace", "database or disk is full"));
  EXPECT_EQ(save_document(state(), sized_document(2, 1024), 1, true).error(),
            host_error_text("gravar a cópia de segurança", "No space left on device"));
  EXPECT_EQ(create_manual_backup(state()).error(),
            host_error_text("gravar a cópia de segurança", "No space left on device"));
  EXPECT_EQ(load_document(state()).value(), before.row->document);
  EXPECT_TRUE(read_stored(data_dir()) == before);

  // With room again, the next save goes through.
  std::filesystem::remove_all(filler_folder);
  EXPECT_TRUE(save_document(state(), sized_document(2, 600 * 1024), 1, false));
}

TEST_F(FaultTest, AReadOnlyDataFolderRefusesWithTheOpeningTextAndStillListsAndReadsCopies) {
  store_with_copies(1024);
  const Stored before = read_stored(data_dir());
  const std::string copy_name = list_backups(data_dir()).value().front().name;
  {
    auto read_only = testing::TestMount::read_only(data_dir());
    if (!read_only.mounted()) {
      GTEST_SKIP() << "no read-only mount here (" << read_only.error() << ")";
    }
    // SQLite cannot read a database in write-ahead-log mode without creating its index file.
    const std::string cannot_open =
        host_error_text("ler a versão do banco local", "unable to open database file");
    EXPECT_EQ(load_document(state()).error(), cannot_open);
    EXPECT_EQ(save_document(state(), sized_document(2, 1024), 1, false).error(), cannot_open);
    EXPECT_EQ(create_manual_backup(state()).error(), cannot_open);
    auto listed = list_backups(data_dir());
    ASSERT_TRUE(listed) << listed.error();
    EXPECT_EQ(listed.value().size(), before.backups.size());
    EXPECT_EQ(read_backup_text(state(), copy_name).value(), before.backups.at(copy_name));
  }
  EXPECT_TRUE(read_stored(data_dir()) == before);
}

// Entries that other programs (or an attacker) put into the backups folder under copies'
// names: none is listed, read, followed, replaced or removed, and the program keeps working.
TEST_F(FaultTest, LinksFifosSocketsFoldersAndStrangeNamesInTheBackupsFolderAreLeftAlone) {
  store_with_copies(1024);
  const auto folder = backups();
  const auto outside = data_dir().parent_path() / "outside.json";
  testing::write_file(outside, workspace_json(99, "secret"));
  const std::string real_copy = list_backups(data_dir()).value().front().name;
  const std::vector<std::string> hostile = {
      "manual-2025-01-01T00-00-00-000000000Z.json",          // link to a file outside
      "manual-2025-01-02T00-00-00-000000000Z.json",          // link to the database
      "manual-2025-01-03T00-00-00-000000000Z.json",          // link to a real copy
      "auto-2025-01-04.json",                                // dangling link
      "auto-2025-01-05.json",                                // FIFO
      "auto-2025-01-06.json",                                // socket
      "before-restore-2025-01-07T00-00-00-000000000Z.json",  // folder
      "auto-2025-01-08.json\xff",                            // not UTF-8
      "\xc3\x28.json",                                       //
  };
  std::filesystem::create_symlink(outside, folder / hostile[0]);
  std::filesystem::create_symlink(data_dir() / "ivra.sqlite3", folder / hostile[1]);
  std::filesystem::create_symlink(real_copy, folder / hostile[2]);
  std::filesystem::create_symlink(folder / "missing.json", folder / hostile[3]);
  ASSERT_EQ(::mkfifo((folder / hostile[4]).c_str(), 0600), 0);
  int listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const auto cwd = std::filesystem::current_path();
  std::filesystem::current_path(folder);  // a relative name keeps within the address limit
  std::snprintf(address.sun_path, sizeof address.sun_path, "%s", hostile[5].c_str());
  ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  std::filesystem::current_path(cwd);
  std::filesystem::create_directory(folder / hostile[6]);
  testing::write_file(folder / hostile[6] / "inside.json", "{}");
  testing::write_file(folder / hostile[7], workspace_json(98));
  testing::write_file(folder / hostile[8], workspace_json(97));
  const Stored before = read_stored(data_dir());

  auto listed = list_backups(data_dir());
  ASSERT_TRUE(listed) << listed.error();
  std::vector<std::string> names;
  for (const BackupInfo& copy : listed.value()) names.push_back(copy.name);
  EXPECT_EQ(names.size(), 2u);  // the daily and the manual copy
  for (const std::string& name : hostile) {
    EXPECT_EQ(read_backup_text(state(), name).error(),
              "A cópia solicitada não está na pasta de backups do Ivra.")
        << name;
  }
  EXPECT_TRUE(read_stored(data_dir()) == before);

  // Copies and saves still work beside them and leave them as they were.
  ASSERT_TRUE(create_manual_backup(state()));
  ASSERT_TRUE(save_document(state(), sized_document(2, 1024), 1, true));
  Stored after = read_stored(data_dir());
  for (const std::string& name : hostile) {
    EXPECT_EQ(after.backups.at(name), before.backups.at(name)) << name;
  }
  EXPECT_EQ(after.backups.size(), before.backups.size() + 2);  // manual and before-restore
  EXPECT_EQ(testing::read_file(outside), workspace_json(99, "secret"));
  EXPECT_EQ(load_document(state()).value(), sized_document(2, 1024));
  ::close(listener);
}

}  // namespace
}  // namespace ivra
