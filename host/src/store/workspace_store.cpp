/*
 * Opens the workspace database under a data folder and reads its single row. open_store creates
 * the folder, opens the file, sets a busy timeout and refuses any user_version other than 0 or 1.
 * It then applies the journal settings and, at version 0, creates the schema.
 * read_stored_workspace reads the row with id 1 and checks its column types. load_document runs
 * both under storage_lock and closes the connection before returning.
 */
#include "store/workspace_store.h"

#include <system_error>

#include "common/host_error.h"
#include "common/paths.h"
#include "store/sqlite_transaction.h"

namespace ivra {
namespace {

// How long SQLite keeps retrying a locked database before an exec or step fails with a busy error.
constexpr int kBusyTimeoutMilliseconds = 5000;

constexpr const char* kConnectionSettings = "PRAGMA journal_mode = WAL; PRAGMA synchronous = FULL;";

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS workspace (\n"
    "id INTEGER PRIMARY KEY CHECK (id = 1),\n"
    "revision INTEGER NOT NULL CHECK (revision >= 0),\n"
    "document TEXT NOT NULL,\n"
    "updated_at TEXT NOT NULL\n"
    ");\n"
    "PRAGMA user_version = 1;";

constexpr const char* kReadRow = "SELECT revision, document FROM workspace WHERE id = 1";

Result<SqliteConnection> open_failure(std::string_view action, std::string_view detail) {
  return Result<SqliteConnection>::failure(host_error(action, detail));
}

Result<void> create_schema(SqliteConnection& connection) {
  auto transaction = SqliteTransaction::begin_immediate(connection);
  if (!transaction)
    return Result<void>::failure(host_error("iniciar o banco local", transaction.error()));
  // Any return after this drops the transaction, whose destructor rolls the partial schema back.
  auto created = connection.execute(kSchema);
  if (!created) return Result<void>::failure(host_error("criar o banco local", created.error()));
  auto committed = transaction.value().commit();
  if (!committed) {
    return Result<void>::failure(
        host_error("concluir a criação do banco local", committed.error()));
  }
  return Result<void>::success();
}

}  // namespace

Result<SqliteConnection> open_store(const std::filesystem::path& data_dir) {
  std::error_code error;
  std::filesystem::create_directories(data_dir, error);
  if (error) return open_failure("abrir a pasta de dados", error.message());

  auto opened = SqliteConnection::open(database_path(data_dir));
  if (!opened) return open_failure("abrir o banco local", opened.error());
  SqliteConnection connection = std::move(opened).value();

  auto configured = connection.set_busy_timeout(kBusyTimeoutMilliseconds);
  if (!configured) return open_failure("configurar o banco local", configured.error());

  auto user_version = connection.read_user_version();
  if (!user_version) return open_failure("ler a versão do banco local", user_version.error());
  // The version is checked before the journal settings run, so a database from a newer release is
  // refused with no setting applied to it.
  if (user_version.value() != 0 && user_version.value() != 1) {
    return Result<SqliteConnection>::failure(
        "Este banco foi criado por uma versão mais recente do Ivra. Atualize o aplicativo; os "
        "dados foram preservados.");
  }

  auto prepared = connection.execute(kConnectionSettings);
  if (!prepared) return open_failure("preparar o banco local", prepared.error());

  if (user_version.value() == 0) {
    auto schema = create_schema(connection);
    if (!schema) return Result<SqliteConnection>::failure(schema.error());
  }
  return Result<SqliteConnection>::success(std::move(connection));
}

Result<std::optional<StoredWorkspace>> read_stored_workspace(SqliteConnection& connection) {
  using ReadResult = Result<std::optional<StoredWorkspace>>;
  auto fail = [](std::string_view detail) {
    return ReadResult::failure(host_error("ler o workspace do banco local", detail));
  };
  auto statement = connection.prepare(kReadRow);
  if (!statement) return fail(statement.error());
  auto has_row = statement.value().step();
  if (!has_row) return fail(has_row.error());
  if (!has_row.value()) return ReadResult::success(std::nullopt);

  SqliteStatement& row = statement.value();
  // SQLite columns can hold any storage class, so both types are checked. The sign check keeps a
  // negative revision from passing through the cast to unsigned below.
  if (row.column_type(0) != SqliteColumnType::kInteger || row.column_int64(0) < 0) {
    return fail("a revisão armazenada não é um inteiro não negativo");
  }
  if (row.column_type(1) != SqliteColumnType::kText) {
    return fail("o documento armazenado não é um texto");
  }
  return ReadResult::success(
      StoredWorkspace{static_cast<std::uint64_t>(row.column_int64(0)), row.column_text(1)});
}

Result<std::optional<std::string>> load_document(HostState& state) {
  using LoadResult = Result<std::optional<std::string>>;
  auto guard = state.storage_lock.acquire();
  if (!guard) return LoadResult::failure(kStorageBusyRestartText);

  auto connection = open_store(state.data_dir);
  if (!connection) return LoadResult::failure(connection.error());
  auto stored = read_stored_workspace(connection.value());
  // The connection is closed before the result is examined. This releases the database on both the
  // error and the success path, while the storage lock is still held.
  connection.value().close();
  if (!stored) return LoadResult::failure(stored.error());
  if (!stored.value()) return LoadResult::success(std::nullopt);
  return LoadResult::success(std::move(stored.value()->document));
}

}  // namespace ivra
