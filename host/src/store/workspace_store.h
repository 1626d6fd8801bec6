#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "common/host_state.h"
#include "common/result.h"
#include "store/sqlite_connection.h"

namespace ivra {

// The row as read from table workspace.
struct StoredWorkspace {
  std::uint64_t revision;
  std::string document;
};

// Opens (creating when missing) the data folder, the database and its schema.
// Call only while holding storage_lock.
Result<SqliteConnection> open_store(const std::filesystem::path& data_dir);

// Reads the one row, if any. Call only while holding storage_lock.
Result<std::optional<StoredWorkspace>> read_stored_workspace(SqliteConnection& connection);

// The stored document text, unchanged, or nullopt when nothing is stored.
// Takes storage_lock itself.
Result<std::optional<std::string>> load_document(HostState& state);

// Stores `document` when the stored revision matches `expected_revision` (nullopt: nothing
// may be stored yet). Makes a before-restore copy when `backup_before` and the daily copy
// when due. All or nothing. Takes storage_lock itself, after checking the document.
Result<void> save_document(HostState& state, std::string_view document,
                           std::optional<std::uint64_t> expected_revision, bool backup_before);

}  // namespace ivra
