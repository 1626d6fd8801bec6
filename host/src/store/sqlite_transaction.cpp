/*
 * Scopes one write transaction on a borrowed connection. Any instance still holding the
 * connection, including one whose commit failed, rolls back on destruction; a moved-from one holds
 * null and does nothing.
 */
#include "store/sqlite_transaction.h"

#include <utility>

namespace ivra {

Result<SqliteTransaction> SqliteTransaction::begin_immediate(SqliteConnection& connection) {
  auto begun = connection.execute("BEGIN IMMEDIATE");
  if (!begun) return Result<SqliteTransaction>::failure(begun.error());
  return Result<SqliteTransaction>::success(SqliteTransaction(connection));
}

SqliteTransaction::SqliteTransaction(SqliteTransaction&& other) noexcept
    : connection_(std::exchange(other.connection_, nullptr)) {}

SqliteTransaction::~SqliteTransaction() {
  if (connection_ != nullptr) (void)connection_->execute("ROLLBACK");
}

Result<void> SqliteTransaction::commit() {
  auto committed = connection_->execute("COMMIT");
  if (committed) connection_ = nullptr;
  return committed;
}

}  // namespace ivra
