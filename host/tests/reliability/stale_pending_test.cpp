/*
 * Tests how leftover temporary backup files are recognised and cleared. The first test checks that
 * a writer's process id is read only from names shaped as a dot, the final copy name, the pid, a
 * clock value and ".pending". The second test fills a backups folder with two stale files of an
 * ended process, look-alikes, a live writer's file and entries that are not regular files. It then
 * writes one backup and checks that only the two stale files are gone.
 */
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>

#include "backups/backup_file_writer.h"
#include "backups/stale_pending_files.h"
#include "support/workspace_fixtures.h"

namespace ivra {
namespace {

// The id of a process that has certainly ended (reaped, so no zombie keeps it).
pid_t ended_process() {
  // The child exits at once and the parent reaps it with waitpid, so the returned id belongs to no
  // running process and no zombie.
  pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  int status = 0;
  ::waitpid(child, &status, 0);
  return child;
}

// Builds a temporary name the way the writer does, for example pending("a.json", 42) gives
// ".a.json.42.17.pending"; the clock field defaults to "17".
std::string pending(const std::string& final_name, pid_t pid, const std::string& clock = "17") {
  return "." + final_name + "." + std::to_string(pid) + "." + clock + ".pending";
}

TEST(PendingFileNameTest, ReadsTheWriterOnlyFromTheExactPattern) {
  const std::string manual = "manual-2025-03-01T12-34-56-250000000Z.json";
  // The pid is the field between the final name and the clock, so a long clock value does not
  // change the result.
  EXPECT_EQ(pending_file_writer(pending(manual, 4321, "1740832496250000000")), 4321);
  EXPECT_EQ(pending_file_writer(".auto-2025-03-01.json.1.0.pending"), 1);
  for (const char* other : {
           "auto-2025-03-01.json.4321.17.pending",          // no leading dot
           ".auto-2025-03-01.json.4321.17.pending~",        // suffix
           ".auto-2025-03-01.json.4321.17.PENDING",         //
           ".auto-2025-3-1.json.4321.17.pending",           // final name is not a copy's
           ".notes.txt.4321.17.pending",                    //
           ".auto-2025-03-01.json.04321.17.pending",        // leading zero
           ".auto-2025-03-01.json.+4321.17.pending",        // sign
           ".auto-2025-03-01.json.0.17.pending",            // no process 0
           ".auto-2025-03-01.json.4321..pending",           // empty clock
           ".auto-2025-03-01.json.4321.pending",            // missing field
           ".auto-2025-03-01.json.99999999999.17.pending",  // past pid_t
           ".pending",
       }) {
    // Each name must give no writer; streaming it names the case that failed.
    EXPECT_FALSE(pending_file_writer(other)) << other;
  }
}

using StalePendingTest = testing::DataFolderTest;

TEST_F(StalePendingTest, TheNextCopyRemovesOnlyTemporaryFilesOfEndedWriters) {
  std::filesystem::create_directories(backups());
  // Both stale files carry this ended id, which is what makes them removable.
  const pid_t ended = ended_process();
  const std::string stale_daily = pending("auto-2025-02-28.json", ended);
  const std::string stale_manual = pending("manual-2025-03-01T12-34-56-250000000Z.json", ended);
  testing::write_file(backups() / stale_daily, std::string(4096, 'x'));
  testing::write_file(backups() / stale_manual, "{\"version\":1");
  // Kept: a live writer's file, look-alikes, and entries that are not regular files.
  const std::vector<std::string> kept = {
      pending("auto-2025-02-27.json", ::getpid()),
      pending("auto-2025-02-26.json", 1),
      "." + std::string("notes.txt.") + std::to_string(ended) + ".17.pending",
      pending("auto-2025-02-25.json", ended) + ".bak",
      pending("auto-2025-02-24.json", ended),  // a folder
      pending("auto-2025-02-23.json", ended),  // a link
      pending("auto-2025-02-22.json", ended),  // a socket
  };
  // kept[0] belongs to the test process itself and kept[1] to process 1, both running, so neither
  // is stale even though the names match.
  testing::write_file(backups() / kept[0], "live");
  testing::write_file(backups() / kept[1], "live");
  testing::write_file(backups() / kept[2], "other");
  testing::write_file(backups() / kept[3], "other");
  std::filesystem::create_directory(backups() / kept[4]);
  // The link points at a live file, so removing it by mistake would show up as a missing entry,
  // not as lost content.
  std::filesystem::create_symlink(backups() / kept[0], backups() / kept[5]);
  // A bound Unix socket leaves a socket entry in the folder, the last kind of non-regular file to
  // keep.
  int listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // Bound by a relative name: the full path may pass the socket address limit.
  const auto cwd = std::filesystem::current_path();
  // The working directory is process-wide, so it is switched only for bind and restored right
  // after.
  std::filesystem::current_path(backups());
  std::snprintf(address.sun_path, sizeof address.sun_path, "%s", kept[6].c_str());
  ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  std::filesystem::current_path(cwd);

  // This copy is the next writer run that is expected to sweep stale temporary files; the listener
  // stays open until it returns.
  auto written = write_backup_file(data_dir(), "auto-2025-03-01.json", "{}");
  ::close(listener);
  ASSERT_TRUE(written) << written.error();

  // The expected listing is every kept entry plus the new copy, sorted for comparison with
  // backup_entries.
  std::vector<std::string> expected = kept;
  expected.push_back("auto-2025-03-01.json");
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(backup_entries(), expected);
  // The live writer's file must keep its content, not merely its name.
  EXPECT_EQ(testing::read_file(backups() / kept[0]), "live");
}

}  // namespace
}  // namespace ivra
