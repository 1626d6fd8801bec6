#pragma once

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "file_call_recorder.h"

namespace ivra::testing {

// What a power failure between any two of `calls` could do to the backups folder, on a
// file system that keeps a file's content only once it is synced and a name change (create,
// rename, delete) only once its folder is synced, in any order before that:
//   - a copy visible under its final name with partial content (written in place, or moved
//     there before its content was synced);
//   - an existing copy lost: replaced by a rename, or deleted while no new copy is durable;
//   - when `acknowledged`, a copy that the caller was told is written may vanish (its final
//     name was never made durable by syncing the folder).
// `existing` holds the paths present before the calls. Gives one sentence per hazard; empty
// when every cut is safe.
std::vector<std::string> crash_hazards(const std::vector<FileCall>& calls,
                                       const std::set<std::string>& existing, bool acknowledged);

// The calls as text, one per line, for failure messages.
std::string describe(const std::vector<FileCall>& calls);

}  // namespace ivra::testing
