#pragma once

#include "common/result.h"
#include "store/sqlite_connection.h"

namespace ivra {

// A transaction begun with "BEGIN IMMEDIATE" (the write lock is taken at once). Rolled back
// on destruction unless committed.
class SqliteTransaction {
 public:
  static Result<SqliteTransaction> begin_immediate(SqliteConnection& connection);

  SqliteTransaction(SqliteTransaction&& other) noexcept;
  SqliteTransaction& operator=(SqliteTransaction&&) = delete;
  SqliteTransaction(const SqliteTransaction&) = delete;
  SqliteTransaction& operator=(const SqliteTransaction&) = delete;
  ~SqliteTransaction();

  // On failure the transaction is still open; it is rolled back on destruction.
  Result<void> commit();

 private:
  explicit SqliteTransaction(SqliteConnection& connection) : connection_(&connection) {}

  SqliteConnection* connection_;
};

}  // namespace ivra
