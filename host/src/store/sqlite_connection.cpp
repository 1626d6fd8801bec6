/*
 * RAII wrappers over the SQLite C API. SqliteConnection owns a database handle and compiles
 * SqliteStatement objects that copy that handle, so each failure can carry sqlite3_errmsg. Both
 * types are move-only, and a moved-from object holds null pointers, which the destructors and
 * close() skip. A statement borrows its connection's handle without owning it.
 */
#include "store/sqlite_connection.h"

#include <sqlite3.h>

#include <utility>

namespace ivra {

SqliteStatement::SqliteStatement(SqliteStatement&& other) noexcept
    : db_(std::exchange(other.db_, nullptr)),
      statement_(std::exchange(other.statement_, nullptr)) {}

SqliteStatement& SqliteStatement::operator=(SqliteStatement&& other) noexcept {
  // The self-move guard stops the statement from finalizing the very pointer it would then take
  // back.
  if (this != &other) {
    sqlite3_finalize(statement_);
    db_ = std::exchange(other.db_, nullptr);
    statement_ = std::exchange(other.statement_, nullptr);
  }
  return *this;
}

SqliteStatement::~SqliteStatement() {
  sqlite3_finalize(statement_);
}

Result<void> SqliteStatement::check(int code) const {
  // Any code other than SQLITE_OK becomes a failure carrying the connection's latest error
  // message.
  if (code == SQLITE_OK) return Result<void>::success();
  return Result<void>::failure(sqlite3_errmsg(db_));
}

Result<void> SqliteStatement::bind_int64(int index, std::int64_t value) {
  return check(sqlite3_bind_int64(statement_, index, value));
}

Result<void> SqliteStatement::bind_text_no_copy(int index, std::string_view text) {
  return check(
      sqlite3_bind_text64(statement_, index, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8));
}

Result<bool> SqliteStatement::step() {
  int code = sqlite3_step(statement_);
  if (code == SQLITE_ROW) return Result<bool>::success(true);
  if (code == SQLITE_DONE) return Result<bool>::success(false);
  // Every other code, such as SQLITE_BUSY once the busy timeout runs out, is reported as a
  // failure.
  return Result<bool>::failure(sqlite3_errmsg(db_));
}

SqliteColumnType SqliteStatement::column_type(int index) const {
  return static_cast<SqliteColumnType>(sqlite3_column_type(statement_, index));
}

std::int64_t SqliteStatement::column_int64(int index) const {
  return sqlite3_column_int64(statement_, index);
}

std::string SqliteStatement::column_text(int index) const {
  const unsigned char* text = sqlite3_column_text(statement_, index);
  // The byte count is read after the text pointer, so it measures the text as sqlite3_column_text
  // produced it. A SQL NULL gives a null pointer and so an empty string.
  int size = sqlite3_column_bytes(statement_, index);
  if (text == nullptr) return std::string();
  return std::string(reinterpret_cast<const char*>(text), static_cast<std::size_t>(size));
}

SqliteConnection::SqliteConnection(SqliteConnection&& other) noexcept
    : db_(std::exchange(other.db_, nullptr)) {}

SqliteConnection& SqliteConnection::operator=(SqliteConnection&& other) noexcept {
  if (this != &other) {
    close();
    db_ = std::exchange(other.db_, nullptr);
  }
  return *this;
}

SqliteConnection::~SqliteConnection() {
  close();
}

Result<SqliteConnection> SqliteConnection::open(const std::filesystem::path& file) {
  sqlite3* db = nullptr;
  int code =
      sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (code != SQLITE_OK) {
    // sqlite3_open_v2 may return a handle even on failure. It is closed here, and its message is
    // preferred over the generic text for the code.
    std::string message = db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(code);
    sqlite3_close(db);
    return Result<SqliteConnection>::failure(std::move(message));
  }
  return Result<SqliteConnection>::success(SqliteConnection(db));
}

Result<void> SqliteConnection::set_busy_timeout(int milliseconds) {
  if (sqlite3_busy_timeout(db_, milliseconds) == SQLITE_OK) return Result<void>::success();
  return Result<void>::failure(sqlite3_errmsg(db_));
}

Result<void> SqliteConnection::execute(const char* sql) {
  char* message = nullptr;
  int code = sqlite3_exec(db_, sql, nullptr, nullptr, &message);
  if (code == SQLITE_OK) return Result<void>::success();
  // The message from sqlite3_exec is allocated by SQLite, so it is copied into a std::string
  // before sqlite3_free releases it.
  std::string text = message != nullptr ? message : sqlite3_errmsg(db_);
  sqlite3_free(message);
  return Result<void>::failure(std::move(text));
}

Result<SqliteStatement> SqliteConnection::prepare(std::string_view sql) {
  sqlite3_stmt* statement = nullptr;
  // Passing the length lets the view be unterminated. With a null tail pointer, only the first
  // statement in the text is compiled.
  int code = sqlite3_prepare_v2(db_, sql.data(), static_cast<int>(sql.size()), &statement, nullptr);
  if (code != SQLITE_OK) {
    sqlite3_finalize(statement);
    return Result<SqliteStatement>::failure(sqlite3_errmsg(db_));
  }
  return Result<SqliteStatement>::success(SqliteStatement(db_, statement));
}

Result<std::int64_t> SqliteConnection::read_user_version() {
  auto statement = prepare("PRAGMA user_version");
  if (!statement) return Result<std::int64_t>::failure(statement.error());
  auto has_row = statement.value().step();
  if (!has_row) return Result<std::int64_t>::failure(has_row.error());
  if (!has_row.value()) return Result<std::int64_t>::success(0);
  return Result<std::int64_t>::success(statement.value().column_int64(0));
}

void SqliteConnection::close() {
  if (db_ == nullptr) return;
  // Statements are RAII-owned and finalized before the connection goes, so close_v2
  // finishes at once.
  sqlite3_close_v2(db_);
  db_ = nullptr;
}

}  // namespace ivra
