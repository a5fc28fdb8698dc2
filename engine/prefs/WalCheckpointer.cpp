#include "engine/prefs/WalCheckpointer.h"

#include <chrono>
#include <system_error>

#include "engine/platform/Log.h"

namespace engine {
namespace {

constexpr auto kIdleInterval = std::chrono::seconds(1);
// Only CheckpointNow waits for locks; the background checkpoint is PASSIVE and never does.
constexpr int kBusyTimeoutMs = 500;

}  // namespace

WalCheckpointer::WalCheckpointer(const std::filesystem::path& file) : file_(file.string()) {
  std::string error;
  connection_ = OpenSqlite(file, SQLITE_OPEN_READWRITE, error);
  if (!connection_) {
    log::Error("preferences: cannot open " + file_ + " for checkpoints (" + error +
               "); its WAL is folded back only when the game closes");
    return;
  }
  sqlite3_busy_timeout(connection_.get(), kBusyTimeoutMs);
  // A connection notices that the file uses a WAL only once it has read from it; until then
  // its checkpoints silently do nothing.
  if (!ExecuteSqlite(connection_.get(), "PRAGMA journal_mode", error)) {
    log::Error("preferences: cannot read " + file_ + " for checkpoints (" + error +
               "); its WAL is folded back only when the game closes");
    connection_.reset();
    return;
  }
  try {
    thread_ = std::thread([this] { Run(); });
  } catch (const std::system_error& failure) {
    log::Error("preferences: cannot start the checkpoint thread for " + file_ + " (" +
               failure.what() + "); its WAL is folded back at Save and when the game closes");
  }
}

WalCheckpointer::~WalCheckpointer() {
  {
    std::lock_guard lock(stateMutex_);
    stopping_ = true;
  }
  wake_.notify_one();
  if (thread_.joinable()) thread_.join();
}

void WalCheckpointer::NoteWrite() {
  bool due = false;
  {
    std::lock_guard lock(stateMutex_);
    due = ++pendingWrites_ >= kWritesPerCheckpoint;
  }
  if (due) wake_.notify_one();
}

bool WalCheckpointer::CheckpointNow() { return Checkpoint(SQLITE_CHECKPOINT_TRUNCATE); }

void WalCheckpointer::Run() {
  // A WAL left behind by a crash is folded back at once, so the next write can restart it.
  Checkpoint(SQLITE_CHECKPOINT_PASSIVE);
  std::unique_lock lock(stateMutex_);
  while (!stopping_) {
    wake_.wait_for(lock, kIdleInterval,
                   [this] { return stopping_ || pendingWrites_ >= kWritesPerCheckpoint; });
    if (stopping_ || pendingWrites_ == 0) continue;
    pendingWrites_ = 0;
    lock.unlock();
    Checkpoint(SQLITE_CHECKPOINT_PASSIVE);
    lock.lock();
  }
}

bool WalCheckpointer::Checkpoint(int mode) {
  std::lock_guard lock(connectionMutex_);
  if (!connection_) return false;
  const int rc = sqlite3_wal_checkpoint_v2(connection_.get(), nullptr, mode, nullptr, nullptr);
  // BUSY only means another process holds the file for now; the next checkpoint catches up.
  if (rc != SQLITE_OK && rc != SQLITE_BUSY) {
    log::Error("preferences: checkpoint of " + file_ +
               " failed: " + sqlite3_errmsg(connection_.get()));
  }
  return rc == SQLITE_OK;
}

}  // namespace engine
