/*
 * Checks that the backup writers and a save order their file calls so that a power cut between any
 * two calls leaves no partial, lost or falsely acknowledged copy. expect_crash_safe snapshots the
 * backups folder, runs an operation under a FileCallRecorder and passes the recorded calls to
 * crash_hazards. The last test feeds crash_hazards hand-built call lists to show that it reports
 * each broken order.
 */
#include <gtest/gtest.h>

#include <functional>

#include "backups/backup_copy.h"
#include "backups/backup_file_writer.h"
#include "backups/daily_backup.h"
#include "crash_hazards.h"
#include "store/workspace_store.h"
#include "support/workspace_fixtures.h"
#include "workspace/save_document.h"

namespace ivra {
namespace {

using testing::FileCall;
using testing::utc;
using testing::workspace_json;

std::set<std::string> paths_in(const std::filesystem::path& folder) {
  std::set<std::string> paths;
  // With the error_code form, directory_iterator stops at once on failure, so a missing folder
  // gives an empty set instead of throwing.
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    paths.insert(entry.path().string());
  }
  return paths;
}

class FileOrderTest : public testing::DataFolderTest {
 protected:
  // Runs `operation` while recording its file calls and checks every point between two of
  // them for a crash hazard. Gives the calls.
  std::vector<FileCall> expect_crash_safe(const std::function<bool()>& operation) {
    // Taken before the operation, so crash_hazards knows which copies a rename or a delete could
    // lose.
    const auto existing = paths_in(backups());
    std::vector<FileCall> calls;
    bool acknowledged = false;
    {
      testing::FileCallRecorder recorder;
      acknowledged = operation();
      // Copied inside the scope because the recorder's destructor frees the list that calls()
      // refers to.
      calls = recorder.calls();
    }
    EXPECT_TRUE(acknowledged);
    // Requires at least one rename, so an operation that never moved a temporary file into place
    // cannot pass just by giving the check nothing to object to.
    bool renamed = std::any_of(calls.begin(), calls.end(), [](const FileCall& call) {
      return call.kind == FileCall::kRename || call.kind == FileCall::kRenameNoReplace;
    });
    EXPECT_TRUE(renamed) << testing::describe(calls);
    EXPECT_EQ(testing::crash_hazards(calls, existing, acknowledged), std::vector<std::string>{})
        << testing::describe(calls);
    return calls;
  }
};

TEST_F(FileOrderTest, ACopyIsSyncedBeforeItsNameAppearsAndItsNameBeforeItIsAcknowledged) {
  std::filesystem::create_directories(backups());
  // An older daily copy is already present, so a rename onto it or a deletion of it would be
  // reported as a hazard.
  testing::write_file(backups() / "auto-2025-02-28.json", workspace_json(1));
  expect_crash_safe([&] {
    return write_backup_file(data_dir(), "auto-2025-03-01.json", workspace_json(2)).ok();
  });
  expect_crash_safe([&] {
    return make_backup_copy(data_dir(), workspace_json(2), "manual", utc(2025, 3, 1)).ok();
  });
}

TEST_F(FileOrderTest, OldDailyCopiesGoOnlyAfterTheNewOneIsDurable) {
  std::filesystem::create_directories(backups());
  // Thirty-one daily copies exist before the new one. The test expects exactly two deletes, with
  // the oldest, 01-01, among those removed.
  for (unsigned day = 1; day <= 31; ++day) {
    char name[32];
    std::snprintf(name, sizeof name, "auto-2025-01-%02u.json", day);
    testing::write_file(backups() / name, workspace_json(day));
  }
  auto calls = expect_crash_safe(
      [&] { return ensure_daily_backup(data_dir(), workspace_json(40), utc(2025, 3, 1)).ok(); });
  auto deletes = std::count_if(calls.begin(), calls.end(),
                               [](const FileCall& call) { return call.kind == FileCall::kDelete; });
  EXPECT_EQ(deletes, 2) << testing::describe(calls);
  EXPECT_FALSE(std::filesystem::exists(backups() / "auto-2025-01-01.json"));
}

TEST_F(FileOrderTest, ASaveWithBothCopiesIsCrashSafe) {
  ASSERT_TRUE(save_document(state(), workspace_json(0), std::nullopt, false));
  // The first save has no earlier revision. The second expects revision 0 and passes true, which
  // also asks for a before-restore copy, so the save's backup writes are checked in the same run.
  expect_crash_safe([&] { return save_document(state(), workspace_json(1), 0, true).ok(); });
}

// The check itself must catch each broken order.
TEST(CrashHazardsTest, FindsEachUnsafeOrder) {
  testing::TempDir temp;
  const std::string folder = temp.path().string();
  // The temporary name sits in the same folder as the final copy, so the rename moves it within
  // one folder.
  const std::string tmp = folder + "/.auto-2025-03-01.json.7.1.pending";
  const std::string copy = folder + "/auto-2025-03-01.json";
  const std::string old_copy = folder + "/auto-2025-01-01.json";
  using K = FileCall::Kind;
  struct Case {
    const char* what;
    std::vector<FileCall> calls;
    std::string hazard;
  };
  const Case cases[] = {
      {"moved before its content is synced",
       {{K::kCreate, tmp, {}},
        {K::kWrite, tmp, {}},
        {K::kRenameNoReplace, tmp, copy},
        {K::kSync, tmp, {}},
        {K::kSync, folder, {}}},
       copy + " may appear before the content of " + tmp + " is synced"},
      {"folder never synced",
       {{K::kCreate, tmp, {}},
        {K::kWrite, tmp, {}},
        {K::kSync, tmp, {}},
        {K::kRenameNoReplace, tmp, copy}},
       copy + " is acknowledged before its folder is synced"},
      {"written in place",
       {{K::kCreate, copy, {}},
        {K::kWrite, copy, {}},
        {K::kSync, copy, {}},
        {K::kSync, folder, {}}},
       copy + " is created under its final name"},
      {"old copy deleted first",
       {{K::kDelete, old_copy, {}},
        {K::kCreate, tmp, {}},
        {K::kWrite, tmp, {}},
        {K::kSync, tmp, {}},
        {K::kRenameNoReplace, tmp, copy},
        {K::kSync, folder, {}}},
       old_copy + " is deleted while no new copy is durable"},
      {"replaces an existing copy",
       {{K::kCreate, tmp, {}},
        {K::kWrite, tmp, {}},
        {K::kSync, tmp, {}},
        {K::kRename, tmp, old_copy},
        {K::kSync, folder, {}}},
       old_copy + " is replaced by a rename"},
  };
  // Each list is checked with old_copy as the only existing path and with the result acknowledged.
  // A case passes if its sentence is among the hazards, so other hazards may be reported as well.
  for (const Case& c : cases) {
    auto hazards = testing::crash_hazards(c.calls, {old_copy}, true);
    EXPECT_NE(std::find(hazards.begin(), hazards.end(), c.hazard), hazards.end())
        << c.what << "\n"
        << testing::describe(c.calls);
  }
}

}  // namespace
}  // namespace ivra
