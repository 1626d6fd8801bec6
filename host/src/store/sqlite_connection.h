#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "common/result.h"

struct sqlite3;
struct sqlite3_stmt;

namespace ivra {

// The storage class of a column value (same numbering as SQLite's).
enum class SqliteColumnType { kInteger = 1, kFloat = 2, kText = 3, kBlob = 4, kNull = 5 };

// One prepared statement; finalized on destruction. Move-only.
class SqliteStatement {
 public:
  SqliteStatement() = default;
  SqliteStatement(sqlite3* db, sqlite3_stmt* statement) : db_(db), statement_(statement) {}
  SqliteStatement(SqliteStatement&& other) noexcept;
  SqliteStatement& operator=(SqliteStatement&& other) noexcept;
  SqliteStatement(const SqliteStatement&) = delete;
  SqliteStatement& operator=(const SqliteStatement&) = delete;
  ~SqliteStatement();

  // Parameters are numbered from 1. The text is bound without a copy: it must outlive
  // the statement's execution.
  Result<void> bind_int64(int index, std::int64_t value);
  Result<void> bind_text_no_copy(int index, std::string_view text);

  // Steps once. true: a row is available; false: done.
  Result<bool> step();

  SqliteColumnType column_type(int index) const;
  std::int64_t column_int64(int index) const;
  std::string column_text(int index) const;

 private:
  Result<void> check(int code) const;

  sqlite3* db_ = nullptr;
  sqlite3_stmt* statement_ = nullptr;
};

// An open SQLite connection; closed on destruction. Move-only. Every failure carries the
// engine's own message.
class SqliteConnection {
 public:
  SqliteConnection() = default;
  SqliteConnection(SqliteConnection&& other) noexcept;
  SqliteConnection& operator=(SqliteConnection&& other) noexcept;
  SqliteConnection(const SqliteConnection&) = delete;
  SqliteConnection& operator=(const SqliteConnection&) = delete;
  ~SqliteConnection();

  // Opens read-write, creating the file when missing.
  static Result<SqliteConnection> open(const std::filesystem::path& file);

  Result<void> set_busy_timeout(int milliseconds);
  // Runs one or more statements separated by semicolons.
  Result<void> execute(const char* sql);
  Result<SqliteStatement> prepare(std::string_view sql);
  Result<std::int64_t> read_user_version();

  void close();
  bool is_open() const { return db_ != nullptr; }
  sqlite3* handle() const { return db_; }

 private:
  explicit SqliteConnection(sqlite3* db) : db_(db) {}

  sqlite3* db_ = nullptr;
};

}  // namespace ivra
