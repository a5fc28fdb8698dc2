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

  // Each returns once the value is committed; on failure it logs one line and returns false.
  bool WriteInt(std::string_view key, int value);
  bool WriteString(std::string_view key, std::string_view value);

 private:
  PreferenceDatabase(SqliteConnection connection, SqliteStatement upsert);
  bool Commit(std::string_view key, int valueBound);

  SqliteConnection connection_;
  SqliteStatement upsert_;
};

}  // namespace engine
