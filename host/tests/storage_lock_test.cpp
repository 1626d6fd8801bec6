/*
 * Exercises StorageLock directly and through the workspace operations. The first three tests set
 * its rules: holders are serialised, an exception thrown while a guard is held breaks the lock for
 * good, and taking and releasing it during an unwind started elsewhere leaves it intact. The
 * fixture then breaks the lock by hand and checks which busy text each operation answers.
 */
#include "common/storage_lock.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

#include "backups/backup_reading.h"
#include "store/workspace_store.h"
#include "support/workspace_fixtures.h"
#include "workspace/manual_backup.h"
#include "workspace/save_document.h"

namespace ivra {
namespace {

// Four threads take the lock 200 times each; `inside` is a plain int, so `most_inside` stays 1
// only if no two guards ever overlap.
TEST(StorageLockTest, SerialisesHolders) {
  StorageLock lock;
  int inside = 0;
  int most_inside = 0;
  std::vector<std::thread> threads;
  for (int i = 0; i < 4; ++i) {
    threads.emplace_back([&] {
      for (int round = 0; round < 200; ++round) {
        auto guard = lock.acquire();
        ASSERT_TRUE(guard);
        most_inside = std::max(most_inside, ++inside);
        --inside;
      }
    });
  }
  for (auto& thread : threads) thread.join();
  EXPECT_EQ(most_inside, 1);
  EXPECT_FALSE(lock.is_broken());
}

TEST(StorageLockTest, AnExceptionWhileHeldBreaksItForGood) {
  StorageLock lock;
  try {
    auto guard = lock.acquire();
    ASSERT_TRUE(guard);
    throw std::runtime_error("unexpected");
  } catch (const std::runtime_error&) {
  }
  EXPECT_TRUE(lock.is_broken());
  // Asked twice: a broken lock keeps refusing and does not recover after one refusal.
  EXPECT_FALSE(lock.acquire());
  EXPECT_FALSE(lock.acquire());
}

TEST(StorageLockTest, TakingItInsideAnUnrelatedUnwindDoesNotBreakIt) {
  StorageLock lock;
  struct TakesLockOnUnwind {
    StorageLock& lock;
    // Runs while the "elsewhere" exception unwinds, so a guard lives and dies mid-unwind with
    // nothing thrown under it.
    ~TakesLockOnUnwind() { (void)lock.acquire(); }
  };
  try {
    TakesLockOnUnwind taker{lock};
    throw std::runtime_error("elsewhere");
  } catch (const std::runtime_error&) {
  }
  EXPECT_FALSE(lock.is_broken());
}

class BrokenStorageLockTest : public testing::DataFolderTest {
 protected:
  void SetUp() override {
    // A document is stored before the break, so each operation below fails on the lock and not on
    // an empty store.
    ASSERT_TRUE(save_document(state(), testing::workspace_json(0), std::nullopt, false));
    state().storage_lock.break_lock();
  }
};

TEST_F(BrokenStorageLockTest, EveryOperationAnswersTheBusyText) {
  const std::string restart =
      "O armazenamento local está ocupado. Feche e abra o aplicativo novamente.";
  const std::string retry = "O armazenamento local está ocupado. Tente novamente.";
  // Load and save answer the restart text; making and reading a backup answer the retry text.
  EXPECT_EQ(load_document(state()).error(), restart);
  EXPECT_EQ(save_document(state(), testing::workspace_json(1), 0, false).error(), restart);
  EXPECT_EQ(create_manual_backup(state()).error(), retry);
  EXPECT_EQ(read_backup_text(state(), "auto-2025-03-01.json").error(), retry);
}

// "[]" is refused for its shape although the lock is broken, so the document is checked before the
// lock is taken.
TEST_F(BrokenStorageLockTest, ASaveChecksItsDocumentFirst) {
  EXPECT_EQ(save_document(state(), "[]", 0, false).error(),
            "O documento do workspace deve ser um objeto JSON.");
}

}  // namespace
}  // namespace ivra
