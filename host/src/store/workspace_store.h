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

}  // namespace ivra
