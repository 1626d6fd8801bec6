#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace ivra::testing {

// A SQLite VFS over the default one that keeps every write in memory until the file is
// synced, the way an operating system's page cache does, and can then lose power.
//
// While installed (it is the default VFS for its lifetime, so the store uses it without
// knowing), reads see the unsynced writes. At the chosen write, "power fails": that write and
// every later file operation fail. lose_power() then drops every write not yet synced and
// deletes the files created and never synced, leaving on disk exactly what a machine
// that lost power would find. A file's name counts as durable from its first sync (SQLite
// also syncs the folder for the journal files it creates); deleting a file is taken as
// immediate and durable.
//
// One instance at a time; not thread-safe.
class PowerLossVfs {
 public:
  PowerLossVfs();
  ~PowerLossVfs();
  PowerLossVfs(const PowerLossVfs&) = delete;
  PowerLossVfs& operator=(const PowerLossVfs&) = delete;

  // Power fails at the `write`-th write from now on (counted from 1); 0: never.
  void fail_at_write(std::uint64_t write);
  std::uint64_t writes() const { return writes_; }
  bool failed() const { return failed_; }
  void lose_power();

  struct Change {
    bool truncate = false;
    sqlite3_int64 offset = 0;  // the new size for a truncation
    std::string data;
  };
  // Unsynced state of one file, by path: what its handles read on top of the disk.
  struct Unsynced {
    std::vector<Change> changes;
    bool created = false;  // created on disk and not yet synced
  };

  // Used by the VFS callbacks.
  sqlite3_vfs* base() const { return base_; }
  Unsynced& unsynced(const std::string& path) { return files_[path]; }
  void forget(const std::string& path) { files_.erase(path); }
  // Counts a write; false when power fails now or has failed.
  bool count_write();

 private:
  sqlite3_vfs vfs_{};
  sqlite3_vfs* base_ = nullptr;
  std::map<std::string, Unsynced> files_;
  std::uint64_t writes_ = 0;
  std::uint64_t fail_at_ = 0;
  bool failed_ = false;
};

}  // namespace ivra::testing
