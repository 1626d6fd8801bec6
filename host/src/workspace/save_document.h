#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "backups/prepared_copy.h"
#include "common/host_state.h"
#include "common/result.h"

namespace ivra {

// Stores `document` when the stored revision matches `expected_revision` (nullopt: nothing
// may be stored yet). Makes a before-restore copy when `backup_before` and the daily copy
// when due. All or nothing. Takes storage_lock itself, after checking the document. The
// before-restore copy is `prepared`, published, when it holds exactly the document replaced.
Result<void> save_document(HostState& state, std::string_view document,
                           std::optional<std::uint64_t> expected_revision, bool backup_before,
                           PreparedCopy* prepared = nullptr);

}  // namespace ivra
