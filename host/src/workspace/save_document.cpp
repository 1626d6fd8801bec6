/*
 * Stores a new workspace document under revision control. save_document validates the text before
 * taking storage_lock. Inside an immediate transaction it then reads the current row and checks
 * the caller's expected revision. prepare_replacement verifies the old row and writes the backup
 * copies that are due, and only then is the new row upserted. Every failure returns before commit,
 * so the transaction's destructor rolls back and the stored row stays as it was.
 */
#include "workspace/save_document.h"

#include <limits>

#include "backups/backup_copy.h"
#include "backups/daily_backup.h"
#include "common/host_error.h"
#include "common/utc_time.h"
#include "store/document_validation.h"
#include "store/sqlite_transaction.h"
#include "store/workspace_store.h"

namespace ivra {
namespace {

// An upsert on the fixed id 1: the first save inserts the single row and every later save replaces
// it.
constexpr const char* kWriteRow =
    "INSERT INTO workspace (id, revision, document, updated_at)\n"
    "VALUES (1, ?1, ?2, ?3)\n"
    "ON CONFLICT(id) DO UPDATE SET\n"
    "revision = excluded.revision, document = excluded.document, updated_at = "
    "excluded.updated_at";

constexpr const char* kRevisionConflictText =
    "REVISION_CONFLICT: Os dados locais mudaram durante esta alteração. Reabra o aplicativo "
    "antes de continuar; nada foi sobrescrito.";
constexpr const char* kInvalidStoredDataText =
    "Os dados existentes do banco local estão inválidos e foram preservados. Exporte uma cópia "
    "antes de tentar recuperá-los.";
constexpr const char* kDiscontinuousRevisionText =
    "A revisão da alteração não corresponde ao banco local. Os dados existentes foram "
    "preservados.";

bool revision_matches(const std::optional<StoredWorkspace>& stored,
                      std::optional<std::uint64_t> expected_revision) {
  // With no row, the caller must expect none. With a row, the expected revision must equal the
  // stored one; for example, stored 7 needs expected 7.
  if (!stored) return !expected_revision;
  return expected_revision && *expected_revision == stored->revision;
}

// Checks the stored row against the new revision and makes the copies due before it is
// replaced.
Result<void> prepare_replacement(HostState& state, const StoredWorkspace& stored,
                                 std::uint64_t new_revision, bool backup_before,
                                 PreparedCopy* prepared, SystemTime now) {
  auto stored_revision = validate_document(stored.document);
  if (!stored_revision) return Result<void>::failure(kInvalidStoredDataText);
  // The stored text's own revision must match its column, and the new revision must be exactly one
  // more: stored 7 accepts only 8. The max test keeps stored.revision + 1 from wrapping to 0.
  if (stored_revision.value() != stored.revision ||
      stored.revision == std::numeric_limits<std::uint64_t>::max() ||
      new_revision != stored.revision + 1) {
    return Result<void>::failure(kDiscontinuousRevisionText);
  }
  if (backup_before) {
    // A prepared copy is published only when it holds exactly the stored text; otherwise a fresh
    // copy is written from the stored document.
    auto copy = prepared != nullptr && prepared->holds(stored.document)
                    ? prepared->publish(state.data_dir, "before-restore", now)
                    : make_backup_copy(state.data_dir, stored.document, "before-restore", now);
    if (!copy) return Result<void>::failure(copy.error());
  }
  // This still runs inside the open transaction, so a failed daily backup returns before the write
  // and nothing is replaced.
  return ensure_daily_backup(state.data_dir, stored.document, now);
}

Result<void> write_row(SqliteConnection& connection, std::uint64_t revision,
                       std::string_view document, const std::string& updated_at) {
  auto fail = [](std::string_view detail) {
    return Result<void>::failure(host_error("gravar o workspace no banco local", detail));
  };
  auto statement = connection.prepare(kWriteRow);
  if (!statement) return fail(statement.error());
  // validate_document keeps revisions below 2^53, so the value fits.
  auto bound = statement.value().bind_int64(1, static_cast<std::int64_t>(revision));
  if (bound) bound = statement.value().bind_text_no_copy(2, document);
  if (bound) bound = statement.value().bind_text_no_copy(3, updated_at);
  if (!bound) return fail(bound.error());
  auto stepped = statement.value().step();
  if (!stepped) return fail(stepped.error());
  return Result<void>::success();
}

}  // namespace

Result<void> save_document(HostState& state, std::string_view document,
                           std::optional<std::uint64_t> expected_revision, bool backup_before,
                           PreparedCopy* prepared) {
  // Validation runs before the lock is taken, so a rejected document never touches the database.
  auto new_revision = validate_document(document);
  if (!new_revision) return Result<void>::failure(new_revision.error());

  auto guard = state.storage_lock.acquire();
  if (!guard) return Result<void>::failure(kStorageBusyRestartText);
  auto connection = open_store(state.data_dir);
  if (!connection) return Result<void>::failure(connection.error());

  // BEGIN IMMEDIATE takes the write lock before the row is read, so no other writer can change the
  // row between the revision check and the write.
  auto transaction = SqliteTransaction::begin_immediate(connection.value());
  if (!transaction) {
    return Result<void>::failure(host_error("iniciar a gravação local", transaction.error()));
  }
  auto stored = read_stored_workspace(connection.value());
  if (!stored) return Result<void>::failure(stored.error());
  if (!revision_matches(stored.value(), expected_revision)) {
    return Result<void>::failure(kRevisionConflictText);
  }

  SystemTime now = state.now();
  if (stored.value()) {
    auto replaceable = prepare_replacement(state, *stored.value(), new_revision.value(),
                                           backup_before, prepared, now);
    if (!replaceable) return replaceable;
  }

  auto written =
      write_row(connection.value(), new_revision.value(), document, format_rfc3339_offset(now));
  if (!written) return written;
  auto committed = transaction.value().commit();
  if (!committed) {
    return Result<void>::failure(
        host_error("confirmar a gravação do workspace", committed.error()));
  }
  return Result<void>::success();
}

}  // namespace ivra
