#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace ivra::testing {

// Direct access to a database file, bypassing the store, to set up and inspect tests.
// Throws on any SQLite error.

void execute_sql(const std::filesystem::path& database, const std::string& sql);

// The first column of the first row of `sql` as text (nullopt for no row or NULL).
std::optional<std::string> query_text(const std::filesystem::path& database,
                                      const std::string& sql);

struct RawRow {
  std::int64_t revision;
  std::string document;
  std::string updated_at;
};
std::optional<RawRow> read_workspace_row(const std::filesystem::path& database);

}  // namespace ivra::testing
