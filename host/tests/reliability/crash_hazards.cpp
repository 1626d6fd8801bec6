/*
 * Replays a recorded sequence of file calls and reports the steps after which a crash could lose
 * or corrupt a backup copy. HazardFinder tracks files written but not synced, final copy names
 * whose folder has not been synced, and copies created by rename. Each step may add a hazard text.
 * When the operation was acknowledged, finish adds one more for each name that is still not
 * durable. Only paths whose file name passes is_backup_name count as copies.
 */
#include "crash_hazards.h"

#include <set>

#include "backups/backup_names.h"

namespace ivra::testing {
namespace {

std::string name_of(const std::string& path) {
  return std::filesystem::path(path).filename().string();
}

std::string folder_of(const std::string& path) {
  return std::filesystem::path(path).parent_path().string();
}

bool is_copy(const std::string& path) {
  return is_backup_name(name_of(path));
}

class HazardFinder {
 public:
  HazardFinder(const std::set<std::string>& existing, bool acknowledged)
      : existing_(existing), acknowledged_(acknowledged) {}

  // A copy must reach its final name only by renaming a synced temporary file, so creating or
  // writing a copy's name directly is a hazard.
  void step(const FileCall& call) {
    switch (call.kind) {
      case FileCall::kCreate:
        if (is_copy(call.path)) hazard(call.path + " is created under its final name");
        unsynced_.insert(call.path);
        break;
      case FileCall::kOpen:
        break;
      case FileCall::kWrite:
        if (is_copy(call.path)) hazard(call.path + " is written in place");
        unsynced_.insert(call.path);
        break;
      case FileCall::kSync:
        // Syncing a folder makes durable the names renamed into it. folder_of compares strings
        // exactly, so the synced path must be spelled the same as the target's parent path.
        if (std::filesystem::is_directory(call.path)) {
          std::erase_if(undurable_names_,
                        [&](const std::string& name) { return folder_of(name) == call.path; });
        } else {
          unsynced_.erase(call.path);
        }
        break;
      case FileCall::kClose:
        break;
      case FileCall::kRename:
      case FileCall::kRenameNoReplace:
        rename(call);
        break;
      case FileCall::kDelete:
        // Deleting an old copy is a hazard unless the name of some copy made by rename is already
        // durable.
        if (is_copy(call.path) && !has_durable_new_copy()) {
          hazard(call.path + " is deleted while no new copy is durable");
        }
        break;
    }
  }

  std::vector<std::string> finish() {
    // Names left without durability only matter when the caller was told the operation succeeded.
    if (acknowledged_) {
      for (const std::string& name : undurable_names_) {
        hazard(name + " is acknowledged before its folder is synced");
      }
    }
    return hazards_;
  }

 private:
  void rename(const FileCall& call) {
    // Renames to names outside the rule, such as temporary names, are ignored.
    if (!is_copy(call.target)) return;
    if (unsynced_.contains(call.path)) {
      hazard(call.target + " may appear before the content of " + call.path + " is synced");
    }
    // kRenameNoReplace cannot replace an entry, so only a plain rename onto a name in existing_
    // counts.
    if (call.kind == FileCall::kRename && existing_.contains(call.target)) {
      hazard(call.target + " is replaced by a rename");
    }
    undurable_names_.insert(call.target);
    new_copies_.insert(call.target);
  }

  // Becomes true once any copy created by rename has had its folder synced.
  bool has_durable_new_copy() const {
    for (const std::string& copy : new_copies_) {
      if (!undurable_names_.contains(copy)) return true;
    }
    return false;
  }

  void hazard(std::string text) { hazards_.push_back(std::move(text)); }

  // Held by reference, so the set must outlive the finder, as it does in crash_hazards.
  const std::set<std::string>& existing_;
  bool acknowledged_;
  std::set<std::string> unsynced_;         // files written since their last sync
  std::set<std::string> undurable_names_;  // final names whose folder is not synced yet
  std::set<std::string> new_copies_;
  std::vector<std::string> hazards_;
};

}  // namespace

std::vector<std::string> crash_hazards(const std::vector<FileCall>& calls,
                                       const std::set<std::string>& existing, bool acknowledged) {
  HazardFinder finder(existing, acknowledged);
  for (const FileCall& call : calls) finder.step(call);
  return finder.finish();
}

std::string describe(const std::vector<FileCall>& calls) {
  // Indexed by call.kind, so the entries must follow the order of FileCall's kinds, from kCreate
  // to kDelete.
  static const char* kKinds[] = {"create",           "open",  "write", "sync", "close", "rename",
                                 "rename-noreplace", "delete"};
  std::string text;
  for (const FileCall& call : calls) {
    text += std::string(kKinds[call.kind]) + " " + call.path;
    if (!call.target.empty()) text += " -> " + call.target;
    text += "\n";
  }
  return text;
}

}  // namespace ivra::testing
