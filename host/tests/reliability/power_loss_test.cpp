#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "power_loss_vfs.h"
#include "store/workspace_store.h"
#include "support/raw_database.h"
#include "support/workspace_fixtures.h"
#include "workspace/save_document.h"

namespace ivra {
namespace {

using testing::workspace_json;

// Sizes from a few bytes to many pages, growing and then shrinking, so saves both add and
// free pages.
std::string document_for(std::uint64_t revision) {
  static const std::size_t sizes[] = {300, 9000, 70000, 500, 20000};
  return workspace_json(revision,
                        std::string(sizes[revision % 5], static_cast<char>('a' + revision)));
}

constexpr std::uint64_t kSaves = 5;

// Saves revisions 0 to kSaves - 1 (the second with a before-restore copy) until one fails.
// Gives the last acknowledged revision.
std::optional<std::uint64_t> run_saves(HostState& state) {
  std::optional<std::uint64_t> acknowledged;
  for (std::uint64_t revision = 0; revision < kSaves; ++revision) {
    if (!save_document(state, document_for(revision), acknowledged, revision == 1)) break;
    if (!load_document(state)) break;
    acknowledged = revision;
  }
  return acknowledged;
}

class PowerLossTest : public testing::DataFolderTest {
 protected:
  std::filesystem::path database() const { return data_dir() / "ivra.sqlite3"; }
};

TEST_F(PowerLossTest, TheTestFileLayerDropsWhatWasNotSynced) {
  // Without syncs a committed row does not survive: the layer really loses writes.
  std::filesystem::create_directories(data_dir());
  {
    testing::PowerLossVfs vfs;
    testing::execute_sql(database(),
                         "PRAGMA journal_mode = WAL; PRAGMA synchronous = OFF;"
                         "CREATE TABLE t (x); INSERT INTO t VALUES ('kept?');");
    EXPECT_EQ(testing::query_text(database(), "SELECT x FROM t"), "kept?");
    vfs.fail_at_write(1);
    vfs.lose_power();
  }
  EXPECT_THROW(testing::query_text(database(), "SELECT x FROM t"), std::runtime_error);
}

// Power fails at every write of five saves in turn. After each failure the store must open
// cleanly, hold the last acknowledged revision or the one being saved, exactly as sent, and
// take the next save.
TEST(PowerLossAtEveryWriteTest, NoAcknowledgedSaveIsLostAndTheStoreStaysSound) {
  std::uint64_t total_writes = 0;
  {
    testing::TempDir temp;
    HostState state;
    state.data_dir = temp.path() / "data";
    testing::PowerLossVfs vfs;
    ASSERT_EQ(run_saves(state), kSaves - 1);
    total_writes = vfs.writes();
  }
  ASSERT_GT(total_writes, 10u);

  for (std::uint64_t cut = 1; cut <= total_writes; ++cut) {
    SCOPED_TRACE("power fails at write " + std::to_string(cut) + " of " +
                 std::to_string(total_writes));
    testing::TempDir temp;
    HostState state;
    state.data_dir = temp.path() / "data";
    std::optional<std::uint64_t> acknowledged;
    {
      testing::PowerLossVfs vfs;
      vfs.fail_at_write(cut);
      acknowledged = run_saves(state);
      ASSERT_TRUE(vfs.failed());
      vfs.lose_power();
    }

    const auto database = state.data_dir / "ivra.sqlite3";
    if (std::filesystem::exists(database)) {
      EXPECT_EQ(testing::query_text(database, "PRAGMA integrity_check"), "ok");
    }
    auto loaded = load_document(state);
    ASSERT_TRUE(loaded) << loaded.error();
    std::optional<std::uint64_t> stored;
    if (loaded.value()) {
      stored = std::stoull(loaded.value()->substr(loaded.value()->find("\"revision\":") + 11));
      EXPECT_EQ(*loaded.value(), document_for(*stored));
    }
    if (acknowledged) {
      ASSERT_TRUE(stored);
      EXPECT_GE(*stored, *acknowledged);
    }
    const std::uint64_t in_flight = acknowledged ? *acknowledged + 1 : 0;
    if (stored) {
      EXPECT_LE(*stored, in_flight);
    }

    const std::uint64_t next = stored ? *stored + 1 : 0;
    auto saved = save_document(state, document_for(next), stored, false);
    EXPECT_TRUE(saved) << saved.error();
  }
}

}  // namespace
}  // namespace ivra
