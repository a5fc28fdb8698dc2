#pragma once

#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>

#include "engine/prefs/Sqlite.h"

namespace engine {

// Folds a preference file's WAL back into the file from a background thread and its own
// connection, so that no write on the frame thread ever waits for a checkpoint. It checkpoints
// after every `kWritesPerCheckpoint` writes, and once a second while writes are pending.
class WalCheckpointer {
 public:
  static constexpr int kWritesPerCheckpoint = 100;

  // Opens the connection and starts the thread. If the connection cannot be opened it logs
  // one line and stays idle: writes still commit, the WAL is folded back at a clean close.
  explicit WalCheckpointer(const std::filesystem::path& file);
  ~WalCheckpointer();
  WalCheckpointer(const WalCheckpointer&) = delete;
  WalCheckpointer& operator=(const WalCheckpointer&) = delete;

  // Called by the frame thread after each committed write; takes an uncontended lock at most.
  void NoteWrite();

  // Folds the whole WAL back into the file now, on the calling thread, and empties the WAL.
  // False, with the reason logged, when that failed or the connection could not be opened.
  bool CheckpointNow();

 private:
  void Run();
  bool Checkpoint(int mode);

  std::string file_;
  std::mutex connectionMutex_;  // the thread and CheckpointNow share the connection
  SqliteConnection connection_;
  std::mutex stateMutex_;
  std::condition_variable wake_;
  int pendingWrites_ = 0;
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace engine
