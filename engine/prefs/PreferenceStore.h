#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "engine/prefs/PreferenceValues.h"

namespace engine {

class PreferenceDatabase;
class WalCheckpointer;
class WriteJournal;

// The game's progress: integers and texts under text keys, called from the frame thread.
//
// Reads come from a copy held in memory. A write that changes a value updates that copy and is
// committed to the SQLite file before it returns, so a crash loses no returned write; a write
// of the value already held does no disk work at all. A background thread folds the WAL back
// into the file; Save() does it at once.
//
// A key holds one type: the type of its last write. Reading it as the other type gives what an
// absent key gives (0, the empty text or the default), and HasKey still answers true.
//
// A write the file refuses (a full disk, a folder made read-only) is held in memory; one line
// says so, and every value held that way is written again with the next write or Save() that
// the file takes. When the file itself is deleted or replaced while the game runs, one line says
// so and a store is made again at the same path with every value of this session, so nothing
// a write acknowledged is missing at the next start.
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

  // Each write holds the value for this session at once and answers whether it is in the file
  // too (true also when the value was already held and stored); an in-memory store answers false.
  int GetInt(std::string_view key) const;
  bool SetInt(std::string_view key, int value);
  std::string GetString(std::string_view key) const;
  std::string GetString(std::string_view key, std::string_view defaultValue) const;
  bool SetString(std::string_view key, std::string_view value);
  bool HasKey(std::string_view key) const;

  // Writes what is held for this session only, then folds the WAL into the file (on this
  // thread), leaving the file complete on its own. Whether every value is now in the file.
  bool Save();

  // From now on each write that changes a value is noted in `journal` before it reaches the file,
  // and noted again once it is acknowledged there (a check of runs killed mid-write).
  void JournalTo(std::unique_ptr<WriteJournal> journal);

  // `listener` runs on the frame thread after each transaction the file commits (one per changed
  // write, one for a batch of held values written again), once the file holds it. Where the file
  // is copied elsewhere to last (a browser's IndexedDB), that copy is due then; an in-memory store
  // never calls it.
  void OnCommit(std::function<void()> listener);

 private:
  PreferenceStore(std::filesystem::path file, PreferenceValues values,
                  std::unique_ptr<PreferenceDatabase> database,
                  std::unique_ptr<WalCheckpointer> checkpointer);
  const PreferenceValue* Find(std::string_view key) const;
  // Puts `value` under `key`; false when it was already held there.
  bool Hold(std::string_view key, PreferenceValue value);
  // Writes the held value of `key` to the file; whether every held value is in the file after it.
  bool Persist(std::string_view key);
  bool Commit(std::string_view key);
  bool WriteUnsaved();
  void NoteUnsaved(std::string_view key, const std::string& error);
  void NoteCommitted();
  // Makes the store again at `file_` after the file was deleted or replaced, with every value held.
  bool Reattach();

  std::filesystem::path file_;
  PreferenceValues values_;
  // Keys whose held value the file does not have yet: written again once the file takes writes.
  std::set<std::string, std::less<>> unsaved_;
  // Declared before the checkpointer so that it closes last and its close folds the WAL back.
  std::unique_ptr<PreferenceDatabase> database_;
  std::unique_ptr<WalCheckpointer> checkpointer_;
  std::unique_ptr<WriteJournal> journal_;
  std::function<void()> onCommit_;
};

}  // namespace engine
