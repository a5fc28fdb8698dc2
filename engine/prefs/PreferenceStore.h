#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/prefs/PreferenceValues.h"

namespace engine {

class PreferenceDatabase;
class WalCheckpointer;

// The game's progress: integers and texts under text keys, called from the frame thread.
//
// Reads come from a copy held in memory. A write that changes a value updates that copy and is
// committed to the SQLite file before it returns, so a crash loses no returned write; a write
// of the value already held does no disk work at all. A background thread folds the WAL back
// into the file; Save() does it at once.
//
// A key holds one type: the type of its last write. Reading it as the other type gives what an
// absent key gives (0, the empty text or the default), and HasKey still answers true.
class PreferenceStore {
 public:
  // Keeps everything in memory for this process only (tests, or when no file can be used).
  static std::unique_ptr<PreferenceStore> InMemory();

  // Never fails. A file that cannot be opened or read (not a database, damaged, another layout)
  // is renamed `<file>.corrupt-<time>[-N]` with its -wal and -shm files, one line naming both
  // paths is logged, and a fresh store is created at `file`. If that is impossible too, or
  // another process has the file locked, one error line is logged and the store lives in memory.
  static std::unique_ptr<PreferenceStore> Open(const std::filesystem::path& file);

  ~PreferenceStore();
  PreferenceStore(const PreferenceStore&) = delete;
  PreferenceStore& operator=(const PreferenceStore&) = delete;

  int GetInt(std::string_view key) const;
  void SetInt(std::string_view key, int value);
  std::string GetString(std::string_view key) const;
  std::string GetString(std::string_view key, std::string_view defaultValue) const;
  void SetString(std::string_view key, std::string_view value);
  bool HasKey(std::string_view key) const;

  // Folds the WAL into the file now (on this thread), leaving the file complete on its own.
  void Save();

 private:
  PreferenceStore(PreferenceValues values, std::unique_ptr<PreferenceDatabase> database,
                  std::unique_ptr<WalCheckpointer> checkpointer);
  const PreferenceValue* Find(std::string_view key) const;

  PreferenceValues values_;
  // Declared before the checkpointer so that it closes last and its close folds the WAL back.
  std::unique_ptr<PreferenceDatabase> database_;
  std::unique_ptr<WalCheckpointer> checkpointer_;
};

}  // namespace engine
