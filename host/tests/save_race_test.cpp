/*
 * Checks that two saves based on the same revision never both succeed and never leave a mixed
 * document. It runs the race first with two threads in one process and then with two helper
 * processes. In each round the stored revision is the one the previous round's winner wrote, so
 * both writers pass round - 1 as the expected revision. The loser must return exactly the conflict
 * text, and the stored row must equal the winner's whole document. The process test spawns the
 * save helper twice, sends each one's standard output to a file beside its input document, then
 * releases both at once by creating a go file they poll for.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <fstream>
#include <thread>

#include "store/workspace_store.h"
#include "support/raw_database.h"
#include "support/workspace_fixtures.h"
#include "workspace/save_document.h"

// Passed to posix_spawn so that the helpers inherit this process's environment.
extern char** environ;

namespace ivra {
namespace {

using testing::workspace_json;

// The exact text a losing writer must return, compared whole in both tests.
const std::string kConflict =
    "REVISION_CONFLICT: Os dados locais mudaram durante esta alteração. Reabra o aplicativo "
    "antes de continuar; nada foi sobrescrito.";

// Large enough that a torn write would show.
std::string big_document(std::uint64_t revision, char fill) {
  // Each document is 2 MiB of a single fill character inside the workspace JSON, carrying the
  // given revision.
  return workspace_json(revision, std::string(2 * 1024 * 1024, fill));
}

class SaveRaceTest : public testing::DataFolderTest {
 protected:
  void SetUp() override {
    // Stores revision 0 with no expected revision, so round 1 can expect revision 0.
    ASSERT_TRUE(save_document(state(), workspace_json(0), std::nullopt, false));
  }
  std::string stored() {
    return testing::read_workspace_row(data_dir() / "ivra.sqlite3")->document;
  }
};

// Each round, two writers base a change on the same revision: exactly one may win.
void expect_one_winner(const std::array<Result<void>, 2>& results) {
  // Counts the successes by adding the two booleans; every failure must carry the conflict text.
  int wins = results[0].ok() + results[1].ok();
  EXPECT_EQ(wins, 1);
  for (const auto& result : results) {
    if (!result) {
      EXPECT_EQ(result.error(), kConflict);
    }
  }
}

TEST_F(SaveRaceTest, TwoThreadsOneWins) {
  // One shared state (the process's storage_lock) and two separate ones (the database's own
  // locking is then the only guard).
  auto other_state = std::make_shared<HostState>();
  other_state->data_dir = data_dir();
  for (std::uint64_t round = 1; round <= 6; ++round) {
    // Odd rounds give both threads the same state, and even rounds give the second thread a state
    // of its own.
    HostState& second = round % 2 ? state() : *other_state;
    // Placeholder failures, each replaced by its own thread's save result.
    std::array<Result<void>, 2> results = {Result<void>::failure(""), Result<void>::failure("")};
    const std::string a = big_document(round, 'a');
    const std::string b = big_document(round, 'b');
    // Both writers expect round - 1, which is the revision stored by the previous round's winner,
    // or by SetUp in round 1.
    std::thread first([&] { results[0] = save_document(state(), a, round - 1, false); });
    std::thread other([&] { results[1] = save_document(second, b, round - 1, false); });
    first.join();
    other.join();
    expect_one_winner(results);
    // The stored row must be the winner's whole document, neither the loser's nor a mix of the
    // two.
    EXPECT_EQ(stored(), results[0] ? a : b);
  }
}

pid_t spawn_helper(const std::vector<std::string>& arguments) {
  std::vector<char*> argv;
  for (const auto& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  pid_t pid = 0;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The helper prints a refusal to standard output, which goes to the document path plus .out; the
  // test later reads that file for the loser.
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, (arguments[3] + ".out").c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0644);
  int spawned = posix_spawn(&pid, IVRA_SAVE_HELPER, &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // Returns -1 when the spawn fails, which the caller's ASSERT_GT then catches.
  return spawned == 0 ? pid : -1;
}

int wait_for(pid_t pid) {
  int status = 0;
  // Gives -1 if waiting fails or the helper did not exit normally, and its exit code otherwise.
  if (::waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

TEST_F(SaveRaceTest, TwoProcessesOneWins) {
  const auto folder = data_dir().parent_path();
  for (std::uint64_t round = 1; round <= 3; ++round) {
    const std::string documents[2] = {big_document(round, 'a'), big_document(round, 'b')};
    // Each round gets a new go file, so a file left by an earlier round cannot release the next
    // helpers early.
    const auto go = folder / ("go-" + std::to_string(round));
    pid_t pids[2];
    for (int i = 0; i < 2; ++i) {
      const auto file = folder / ("document-" + std::to_string(round) + "-" + std::to_string(i));
      testing::write_file(file, documents[i]);
      pids[i] = spawn_helper({IVRA_SAVE_HELPER, data_dir().string(), std::to_string(round - 1),
                              file.string(), go.string()});
      ASSERT_GT(pids[i], 0);
    }
    // Creating the go file releases both helpers, which are polling for it, so their saves start
    // close together.
    testing::write_file(go, "");
    int codes[2] = {wait_for(pids[0]), wait_for(pids[1])};
    ASSERT_EQ(codes[0] + codes[1], 1) << "exit codes " << codes[0] << ", " << codes[1];
    // Exit code 1 marks the refused helper, and the other helper's document must be the one
    // stored.
    int loser = codes[0] == 1 ? 0 : 1;
    const auto loser_file =
        folder / ("document-" + std::to_string(round) + "-" + std::to_string(loser) + ".out");
    EXPECT_EQ(testing::read_file(loser_file), kConflict);
    EXPECT_EQ(stored(), documents[1 - loser]);
  }
}

}  // namespace
}  // namespace ivra
