#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/prefs/PreferenceValues.h"
#include "engine/prefs/Sqlite.h"

namespace engine {

// The frame thread's connection to a preference file: checks the file when opening it, loads
// every value, and commits each write in its own transaction. While open it never checkpoints
// the WAL (a WalCheckpointer on another connection does); a clean close folds it back.
class PreferenceDatabase {
 public:
  struct OpenResult {
    std::unique_ptr<PreferenceDatabase> database;  // null when the file could not be used
    PreferenceValues values;
    std::string error;   // why the file could not be used
    bool inUse = false;  // another process holds a lock on it: the file itself may be fine
  };

  // Creates the file if absent. A file that is not a database, fails `PRAGMA quick_check` or
  // has another layout is refused and left byte for byte as it was.
  static OpenResult Open(const std::filesystem::path& file);

  // How a write ended. `fileMoved`: the file at the path is no longer the one this connection
  // opened (deleted, renamed or replaced), so nothing can be committed through it any more.
  struct WriteOutcome {
    bool committed = false;
    bool fileMoved = false;
    std::string error;  // why it was not committed
  };

  // Each returns once the value is committed, or with the reason it was not; it logs nothing.
  WriteOutcome Write(std::string_view key, const PreferenceValue& value);
  // Every value of `values` in one transaction: all of them are committed or none.
  WriteOutcome WriteAll(const PreferenceValues& values);
  // Whether the file at the path is still the one this connection opened.
  bool FileHasMoved();

 private:
  PreferenceDatabase(SqliteConnection connection, SqliteStatement upsert);
  // Steps the upsert with `key` and the value already bound (`valueBound` is the bind's result).
  int Upsert(std::string_view key, int valueBound);
  WriteOutcome Outcome(int rc);
  static WriteOutcome Moved();

  SqliteConnection connection_;
  SqliteStatement upsert_;
};

}  // namespace engine
