#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "backups/prepared_copy.h"
#include "common/host_state.h"
#include "common/result.h"

namespace ivra {

// The document a restore stores, built from a backup text already checked as JSON (an
// "ivra-backup" envelope or a bare workspace document, with or without a byte-order mark): the
// backup's workspace exactly as written, except its "revision" and "timer" members, which
// become `revision` and `timer_json` (the page decides both), stored compact. Gives a refusal
// text when the text holds no workspace object; the result still goes through the store's
// document checks.
Result<std::string> restored_document(std::string_view backup_text, std::uint64_t revision,
                                      std::string_view timer_json);

// Checks that a backup text to hold is JSON, with or without a byte-order mark. `readable`:
// how many bytes from the text's start may be read; with room for the parser's read-ahead
// past the end, the text is not copied.
Result<void> check_backup_json(std::string_view text, std::size_t readable);

// Stores the document restored_document builds, as save_document does with the before-restore
// copy (`prepared` when it holds the document replaced): only over `expected_revision`, all or
// nothing. Gives the document stored.
Result<std::string> restore_backup_text(HostState& state, std::string_view backup_text,
                                        std::uint64_t expected_revision, std::uint64_t revision,
                                        std::string_view timer_json, PreparedCopy* prepared);

}  // namespace ivra
