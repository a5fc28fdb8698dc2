/*
 * Thin wrappers over the SQLite C API that turn raw handles into owning pointers and result codes
 * into a null or false return. A connection from OpenSqlite is passed to PrepareSqlite, whose
 * statement then takes values through BindSqliteText and gives text back through SqliteColumnText.
 */
#include "engine/prefs/Sqlite.h"

namespace engine {

SqliteConnection OpenSqlite(const std::filesystem::path& file, int flags, std::string& error) {
  sqlite3* raw = nullptr;
  const int rc = sqlite3_open_v2(file.c_str(), &raw, flags, nullptr);
  // Ownership is taken before the result is checked because SQLite usually hands out a handle even
  // when opening fails, and that handle must be closed too.
  SqliteConnection connection(raw);
  if (rc != SQLITE_OK) {
    // The message belongs to the handle, so it is copied into `error` before the return closes the
    // connection. Without a handle only the code can be described.
    error = raw ? sqlite3_errmsg(raw) : sqlite3_errstr(rc);
    return nullptr;
  }
  return connection;
}

SqliteStatement PrepareSqlite(sqlite3* connection, std::string_view sql, unsigned flags) {
  sqlite3_stmt* raw = nullptr;
  sqlite3_prepare_v3(connection, sql.data(), static_cast<int>(sql.size()), flags, &raw, nullptr);
  return SqliteStatement(raw);
}

bool ExecuteSqlite(sqlite3* connection, const char* sql, std::string& error) {
  char* message = nullptr;
  const int rc = sqlite3_exec(connection, sql, nullptr, nullptr, &message);
  if (rc != SQLITE_OK) {
    error = message ? message : sqlite3_errstr(rc);
  }
  sqlite3_free(message);
  return rc == SQLITE_OK;
}

int BindSqliteText(sqlite3_stmt* statement, int index, std::string_view text) {
  // A null data pointer would bind SQL NULL, which an empty string_view may carry.
  const char* data = text.empty() ? "" : text.data();
  // SQLITE_STATIC makes SQLite keep the pointer without copying, so the caller's text must stay
  // alive and unchanged until the parameter is bound again or the statement is finalized.
  return sqlite3_bind_text64(statement, index, data, text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

std::string SqliteColumnText(sqlite3_stmt* statement, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
  // Asked for after the text, so that the size counts the bytes of the UTF-8 form just produced.
  const int size = sqlite3_column_bytes(statement, column);
  return text ? std::string(text, static_cast<std::size_t>(size)) : std::string();
}

}  // namespace engine
