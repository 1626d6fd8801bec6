/*
 * Test-only SQLite helpers that bypass the store. Each call opens its own read-write connection,
 * which the Closer deleter shuts when the call returns, so no connection outlives a helper. SQL
 * failures while opening, executing or preparing become std::runtime_error carrying SQLite's
 * message.
 */
#include "support/raw_database.h"

#include <sqlite3.h>

#include <memory>
#include <stdexcept>

namespace ivra::testing {
namespace {

struct Closer {
  void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using Database = std::unique_ptr<sqlite3, Closer>;

Database open(const std::filesystem::path& path) {
  sqlite3* db = nullptr;
  // SQLITE_OPEN_CREATE means a missing file is created, not reported.
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
      SQLITE_OK) {
    // A failed open can still return a handle holding the error text; only a null handle means
    // none was allocated.
    std::string message = db ? sqlite3_errmsg(db) : "out of memory";
    sqlite3_close_v2(db);
    throw std::runtime_error(message);
  }
  return Database(db);
}

}  // namespace

void execute_sql(const std::filesystem::path& database, const std::string& sql) {
  Database db = open(database);
  char* message = nullptr;
  if (sqlite3_exec(db.get(), sql.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
    std::string text = message ? message : "error";
    // The message is allocated by SQLite, so it is copied before sqlite3_free releases it.
    sqlite3_free(message);
    throw std::runtime_error(text);
  }
}

std::optional<std::string> query_text(const std::filesystem::path& database,
                                      const std::string& sql) {
  Database db = open(database);
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v2(db.get(), sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
    throw std::runtime_error(sqlite3_errmsg(db.get()));
  }
  std::optional<std::string> result;
  // Only the first row is stepped; a NULL first column, no row, or a failing step all leave the
  // result empty.
  if (sqlite3_step(statement) == SQLITE_ROW && sqlite3_column_type(statement, 0) != SQLITE_NULL) {
    auto text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    // The length comes from sqlite3_column_bytes, so text with embedded zero bytes is copied
    // whole.
    result = std::string(text, sqlite3_column_bytes(statement, 0));
  }
  sqlite3_finalize(statement);
  return result;
}

std::optional<RawRow> read_workspace_row(const std::filesystem::path& database) {
  // A missing row with id 1 shows up as an empty revision and gives nullopt; the next two queries
  // then expect the row to be there.
  auto revision = query_text(database, "SELECT revision FROM workspace WHERE id = 1");
  if (!revision) return std::nullopt;
  return RawRow{std::stoll(*revision),
                *query_text(database, "SELECT document FROM workspace WHERE id = 1"),
                *query_text(database, "SELECT updated_at FROM workspace WHERE id = 1")};
}

}  // namespace ivra::testing
