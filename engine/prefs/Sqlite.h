#pragma once

#include <sqlite3.h>

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

struct SqliteConnectionCloser {
  void operator()(sqlite3* connection) const { sqlite3_close_v2(connection); }
};
struct SqliteStatementFinalizer {
  void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};

using SqliteConnection = std::unique_ptr<sqlite3, SqliteConnectionCloser>;
using SqliteStatement = std::unique_ptr<sqlite3_stmt, SqliteStatementFinalizer>;

// Opens `file` with the sqlite3_open_v2 `flags`. On failure returns null and sets `error`.
SqliteConnection OpenSqlite(const std::filesystem::path& file, int flags, std::string& error);

// Prepares one fixed statement. Values never go into `sql`; they are bound to its parameters.
// On failure returns null; the reason is then in sqlite3_errmsg(connection).
SqliteStatement PrepareSqlite(sqlite3* connection, std::string_view sql, unsigned flags = 0);

// Runs fixed statements that return nothing of interest (pragmas, schema).
bool ExecuteSqlite(sqlite3* connection, const char* sql, std::string& error);

// Binds text to a parameter; an empty view binds an empty text, never SQL NULL.
int BindSqliteText(sqlite3_stmt* statement, int index, std::string_view text);

// The text of a result column, including any NUL bytes in it.
std::string SqliteColumnText(sqlite3_stmt* statement, int column);

}  // namespace engine
