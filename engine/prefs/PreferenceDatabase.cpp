#include "engine/prefs/PreferenceDatabase.h"

#include <cstdint>
#include <limits>
#include <optional>
#include <utility>

#include "engine/platform/Log.h"

namespace engine {
namespace {

// Long enough to ride out another connection's checkpoint, short enough not to hang a start.
constexpr int kBusyTimeoutMs = 500;

// Layout 1. `value` has no declared type, so SQLite keeps integers as integers and texts as
// texts, and the stored type is the key's type.
constexpr int kSchemaVersion = 1;
constexpr const char* kCreateSchema =
    "BEGIN;"
    "CREATE TABLE preferences(key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID;"
    "PRAGMA user_version = 1;"
    "COMMIT;";
constexpr std::string_view kUpsert =
    "INSERT INTO preferences(key, value) VALUES(?1, ?2) "
    "ON CONFLICT(key) DO UPDATE SET value = excluded.value";
constexpr std::string_view kSelectAll = "SELECT key, value FROM preferences";

// Each step below returns an SQLite result code and, when it is not SQLITE_OK, sets `error`.

int StepFailure(sqlite3* db, int rc, std::string& error) {
  error = sqlite3_errmsg(db);
  return rc == SQLITE_OK || rc == SQLITE_ROW || rc == SQLITE_DONE ? SQLITE_ERROR : rc;
}

int ReadInt(sqlite3* db, std::string_view sql, int& value, std::string& error) {
  SqliteStatement statement = PrepareSqlite(db, sql);
  if (!statement) return StepFailure(db, sqlite3_errcode(db), error);
  const int rc = sqlite3_step(statement.get());
  if (rc != SQLITE_ROW) return StepFailure(db, rc, error);
  value = sqlite3_column_int(statement.get(), 0);
  return SQLITE_OK;
}

int QuickCheck(sqlite3* db, std::string& error) {
  SqliteStatement check = PrepareSqlite(db, "PRAGMA quick_check");
  if (!check) return StepFailure(db, sqlite3_errcode(db), error);
  const int rc = sqlite3_step(check.get());
  if (rc != SQLITE_ROW) return StepFailure(db, rc, error);
  const std::string verdict = SqliteColumnText(check.get(), 0);
  if (verdict != "ok") {
    error = "quick_check: " + verdict;
    return SQLITE_CORRUPT;
  }
  return SQLITE_OK;
}

// Whether our statements compile against the file's tables, which proves the layout.
int CheckStatements(sqlite3* db, std::string& error) {
  for (std::string_view sql : {kUpsert, kSelectAll}) {
    if (!PrepareSqlite(db, sql)) {
      error = std::string("not a preference store (") + sqlite3_errmsg(db) + ")";
      return (sqlite3_errcode(db) & 0xff) == SQLITE_ERROR ? SQLITE_NOTADB : sqlite3_errcode(db);
    }
  }
  return SQLITE_OK;
}

// A file with no tables and no version is new (or empty) and gets our layout; any other
// version belongs to something else.
int InspectLayout(sqlite3* db, bool& needsSchema, std::string& error) {
  int version = 0;
  int objects = 0;
  int rc = ReadInt(db, "PRAGMA user_version", version, error);
  if (rc == SQLITE_OK) rc = ReadInt(db, "SELECT count(*) FROM sqlite_master", objects, error);
  if (rc != SQLITE_OK) return rc;
  needsSchema = version == 0 && objects == 0;
  if (needsSchema) return SQLITE_OK;
  if (version != kSchemaVersion) {
    error = "not a preference store (user_version " + std::to_string(version) + ")";
    return SQLITE_NOTADB;
  }
  return CheckStatements(db, error);
}

int UseWriteAheadLog(sqlite3* db, std::string& error) {
  SqliteStatement mode = PrepareSqlite(db, "PRAGMA journal_mode=WAL");
  if (!mode) return StepFailure(db, sqlite3_errcode(db), error);
  const int rc = sqlite3_step(mode.get());
  if (rc != SQLITE_ROW) return StepFailure(db, rc, error);
  if (SqliteColumnText(mode.get(), 0) != "wal") {
    error = "the file cannot use a write-ahead log";
    return SQLITE_CANTOPEN;
  }
  // NORMAL: a commit reaches the WAL without an fsync. That survives a crash of the game (not
  // a power loss before the next checkpoint) and keeps writes cheap. Checkpoints belong to the
  // WalCheckpointer's thread, never to a write on the frame thread.
  return ExecuteSqlite(db, "PRAGMA synchronous=NORMAL; PRAGMA wal_autocheckpoint=0;", error)
             ? SQLITE_OK
             : SQLITE_ERROR;
}

int CreateSchemaIfNeeded(sqlite3* db, bool needsSchema, std::string& error) {
  if (!needsSchema || ExecuteSqlite(db, kCreateSchema, error)) return SQLITE_OK;
  std::string ignored;
  ExecuteSqlite(db, "ROLLBACK", ignored);
  return SQLITE_ERROR;
}

std::optional<PreferenceValue> ReadValue(sqlite3_stmt* row) {
  switch (sqlite3_column_type(row, 1)) {
    case SQLITE_INTEGER: {
      const std::int64_t value = sqlite3_column_int64(row, 1);
      if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
        return std::nullopt;
      }
      return PreferenceValue(static_cast<int>(value));
    }
    case SQLITE_TEXT:
      return PreferenceValue(SqliteColumnText(row, 1));
    default:
      return std::nullopt;
  }
}

// Rows this store cannot have written (a blob, a real, a 64-bit integer) are skipped and
// counted, so one odd value does not cost the player the rest of the file.
int LoadValues(sqlite3* db, PreferenceValues& values, int& skipped, std::string& error) {
  SqliteStatement select = PrepareSqlite(db, kSelectAll);
  if (!select) return StepFailure(db, sqlite3_errcode(db), error);
  int rc = SQLITE_ROW;
  while ((rc = sqlite3_step(select.get())) == SQLITE_ROW) {
    std::optional<PreferenceValue> value = ReadValue(select.get());
    if (!value || sqlite3_column_type(select.get(), 0) != SQLITE_TEXT) {
      ++skipped;
      continue;
    }
    values.insert_or_assign(SqliteColumnText(select.get(), 0), std::move(*value));
  }
  return rc == SQLITE_DONE ? SQLITE_OK : StepFailure(db, rc, error);
}

int PrepareUpsert(sqlite3* db, SqliteStatement& upsert, std::string& error) {
  upsert = PrepareSqlite(db, kUpsert, SQLITE_PREPARE_PERSISTENT);
  return upsert ? SQLITE_OK : StepFailure(db, sqlite3_errcode(db), error);
}

bool IsLockConflict(int rc) {
  const int primary = rc & 0xff;
  return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

int BindValue(sqlite3_stmt* upsert, const PreferenceValue& value) {
  if (const int* number = std::get_if<int>(&value)) return sqlite3_bind_int(upsert, 2, *number);
  return BindSqliteText(upsert, 2, std::get<std::string>(value));
}

}  // namespace

PreferenceDatabase::OpenResult PreferenceDatabase::Open(const std::filesystem::path& file) {
  OpenResult result;
  // NOMUTEX: only the frame thread ever uses this connection.
  SqliteConnection connection = OpenSqlite(
      file, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, result.error);
  if (!connection) return result;
  sqlite3* db = connection.get();
  // A refused file must keep its bytes for whoever looks at it later, so closing this
  // connection may not fold a WAL into it.
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  sqlite3_busy_timeout(db, kBusyTimeoutMs);

  // Nothing is written before the file has passed the checks and shown our layout.
  bool needsSchema = false;
  int skipped = 0;
  SqliteStatement upsert;
  int rc = QuickCheck(db, result.error);
  if (rc == SQLITE_OK) rc = InspectLayout(db, needsSchema, result.error);
  if (rc == SQLITE_OK) rc = UseWriteAheadLog(db, result.error);
  if (rc == SQLITE_OK) rc = CreateSchemaIfNeeded(db, needsSchema, result.error);
  if (rc == SQLITE_OK) rc = PrepareUpsert(db, upsert, result.error);
  if (rc == SQLITE_OK) rc = LoadValues(db, result.values, skipped, result.error);
  if (rc != SQLITE_OK) {
    result.values.clear();
    result.inUse = IsLockConflict(rc);
    return result;
  }

  if (skipped > 0) {
    log::Error("preferences: ignored " + std::to_string(skipped) + " stored values in " +
               file.string() + " that are not 32-bit integers or texts");
  }
  // Once the file is ours, a clean close may fold the WAL back and remove it.
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  result.database.reset(new PreferenceDatabase(std::move(connection), std::move(upsert)));
  return result;
}

PreferenceDatabase::PreferenceDatabase(SqliteConnection connection, SqliteStatement upsert)
    : connection_(std::move(connection)), upsert_(std::move(upsert)) {}

int PreferenceDatabase::Upsert(std::string_view key, int valueBound) {
  sqlite3_stmt* upsert = upsert_.get();
  int rc = valueBound == SQLITE_OK ? BindSqliteText(upsert, 1, key) : valueBound;
  if (rc == SQLITE_OK) rc = sqlite3_step(upsert);
  sqlite3_reset(upsert);
  sqlite3_clear_bindings(upsert);
  return rc;
}

PreferenceDatabase::WriteOutcome PreferenceDatabase::Outcome(int rc) {
  WriteOutcome outcome;
  outcome.committed = rc == SQLITE_DONE;
  if (outcome.committed) return outcome;
  outcome.fileMoved = rc == SQLITE_READONLY_DBMOVED;
  outcome.error = sqlite3_errstr(rc);
  return outcome;
}

// In WAL mode SQLite goes on committing to a file that was deleted or replaced, into an inode
// nobody will open again, so each write looks first.
PreferenceDatabase::WriteOutcome PreferenceDatabase::Moved() {
  WriteOutcome outcome;
  outcome.fileMoved = true;
  outcome.error = "the file was deleted or replaced";
  return outcome;
}

bool PreferenceDatabase::FileHasMoved() {
  int moved = 0;
  return sqlite3_file_control(connection_.get(), "main", SQLITE_FCNTL_HAS_MOVED, &moved) ==
             SQLITE_OK &&
         moved != 0;
}

// Outside a transaction the upsert is its own transaction: it is committed when step returns.
PreferenceDatabase::WriteOutcome PreferenceDatabase::Write(std::string_view key,
                                                           const PreferenceValue& value) {
  if (FileHasMoved()) return Moved();
  return Outcome(Upsert(key, BindValue(upsert_.get(), value)));
}

PreferenceDatabase::WriteOutcome PreferenceDatabase::WriteAll(const PreferenceValues& values) {
  if (FileHasMoved()) return Moved();
  std::string ignored;
  if (!ExecuteSqlite(connection_.get(), "BEGIN IMMEDIATE", ignored))
    return Outcome(sqlite3_errcode(connection_.get()));
  int rc = SQLITE_DONE;
  for (const auto& [key, value] : values) {
    rc = Upsert(key, BindValue(upsert_.get(), value));
    if (rc != SQLITE_DONE) break;
  }
  if (rc == SQLITE_DONE && !ExecuteSqlite(connection_.get(), "COMMIT", ignored))
    rc = sqlite3_errcode(connection_.get());
  if (rc != SQLITE_DONE) ExecuteSqlite(connection_.get(), "ROLLBACK", ignored);
  return Outcome(rc);
}

}  // namespace engine
