/*
 * Tests create_manual_backup, which copies the stored workspace text into a manual- copy named by
 * the current time from state(). Tests that expect a copy first call save_document, since without
 * a stored document no copy is made. Names go down to nanoseconds, so two copies made in the same
 * instant collide, and the second is refused.
 */
#include "workspace/manual_backup.h"

#include <gtest/gtest.h>

#include "store/workspace_store.h"
#include "support/workspace_fixtures.h"
#include "workspace/save_document.h"

namespace ivra {
namespace {

using testing::utc;
using testing::workspace_json;

class ManualBackupTest : public testing::DataFolderTest {};

TEST_F(ManualBackupTest, NothingStoredYetMeansNoCopy) {
  EXPECT_EQ(create_manual_backup(state()).error(),
            "Ainda não há workspace salvo para criar uma cópia.");
  // The store file exists by then, yet no backups folder is made for a copy that cannot be
  // written.
  EXPECT_TRUE(std::filesystem::exists(data_dir() / "ivra.sqlite3"));
  EXPECT_FALSE(std::filesystem::exists(backups()));
}

TEST_F(ManualBackupTest, CopiesTheStoredTextAndDescribesTheCopy) {
  ASSERT_TRUE(save_document(state(), workspace_json(0, "mine"), std::nullopt, false));
  set_now(utc(2025, 3, 1, 12, 34, 56, std::chrono::milliseconds(250)));
  auto copy = create_manual_backup(state());
  ASSERT_TRUE(copy) << copy.error();
  EXPECT_EQ(copy.value().name, "manual-2025-03-01T12-34-56-250000000Z.json");
  EXPECT_EQ(copy.value().size, workspace_json(0, "mine").size());
  // Only the length of created_at is checked, against the 24-character ISO form with milliseconds.
  EXPECT_EQ(copy.value().created_at.size(), std::string("2025-03-01T12:34:56.250Z").size());
  EXPECT_EQ(testing::read_file(backups() / copy.value().name), workspace_json(0, "mine"));

  // A second copy in the same instant would take the same name: refused, not overwritten.
  auto again = create_manual_backup(state());
  EXPECT_EQ(again.error(),
            "Não foi possível gravar a cópia de segurança. O original foi preservado. Detalhes: "
            "A cópia de destino já existe.");
}

TEST_F(ManualBackupTest, ManualCopiesAreNeverPruned) {
  ASSERT_TRUE(save_document(state(), workspace_json(0), std::nullopt, false));
  // Distinct seconds give 35 distinct names.
  for (int second = 0; second < 35; ++second) {
    set_now(utc(2025, 3, 1, 12, 0, second));
    ASSERT_TRUE(create_manual_backup(state()));
  }
  // Daily copies over 35 days prune only daily copies.
  for (unsigned day = 1; day <= 31; ++day) {
    set_now(utc(2025, 5, day));
    // Each save expects the previous revision, day − 1, and stores revision day. On each new day a
    // daily copy is due, and over 31 days the daily rule keeps 30.
    ASSERT_TRUE(save_document(state(), workspace_json(day), day - 1, false));
  }
  std::size_t manual = 0, daily = 0;
  for (const auto& entry : std::filesystem::directory_iterator(backups())) {
    auto name = entry.path().filename().string();
    manual += name.starts_with("manual-");
    daily += name.starts_with("auto-");
  }
  EXPECT_EQ(manual, 35u);
  EXPECT_EQ(daily, 30u);
}

}  // namespace
}  // namespace ivra
