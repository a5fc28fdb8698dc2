#include "engine/prefs/PreferenceStore.h"

#include <system_error>
#include <utility>

#include "engine/platform/Log.h"
#include "engine/prefs/MoveAside.h"
#include "engine/prefs/PreferenceDatabase.h"
#include "engine/prefs/WalCheckpointer.h"
#include "engine/prefs/WriteJournal.h"

namespace engine {
namespace {

void LogInMemory(const std::filesystem::path& file, const std::string& reason) {
  log::Error("preferences: cannot use " + file.string() + " (" + reason +
             "); progress is kept in memory for this session only");
}

// Replaces `opened` with a fresh store at `file` once the unreadable one is out of the way.
// Returns false, with the reason logged, when the file cannot be moved.
bool ReplaceUnreadable(const std::filesystem::path& file, PreferenceDatabase::OpenResult& opened) {
  std::string moveError;
  const std::optional<std::filesystem::path> aside = MoveAside(file, moveError);
  if (!aside) {
    LogInMemory(file, opened.error + "; moving it aside failed: " + moveError);
    return false;
  }
  log::Error("preferences: " + file.string() + " is unreadable (" + opened.error +
             "); moved it to " + aside->string() + " and started a fresh store");
  opened = PreferenceDatabase::Open(file);
  if (!opened.database) LogInMemory(file, opened.error);
  return opened.database != nullptr;
}

// The store at `file`, or an unreadable file there moved aside and a fresh store in its place.
// A null database means neither worked; the reason is logged.
PreferenceDatabase::OpenResult OpenUsable(const std::filesystem::path& file) {
  PreferenceDatabase::OpenResult opened = PreferenceDatabase::Open(file);
  if (opened.database) return opened;
  // A locked file is probably fine and in use elsewhere: moving it aside would lose progress.
  std::error_code ignored;
  if (opened.inUse || !std::filesystem::exists(file, ignored)) {
    LogInMemory(file, opened.error);
  } else {
    ReplaceUnreadable(file, opened);
  }
  return opened;
}

}  // namespace

std::unique_ptr<PreferenceStore> PreferenceStore::InMemory() {
  return std::unique_ptr<PreferenceStore>(new PreferenceStore({}, {}, nullptr, nullptr));
}

std::unique_ptr<PreferenceStore> PreferenceStore::Open(const std::filesystem::path& file) {
  PreferenceDatabase::OpenResult opened = OpenUsable(file);
  if (!opened.database) return InMemory();
  auto checkpointer = std::make_unique<WalCheckpointer>(file);
  return std::unique_ptr<PreferenceStore>(new PreferenceStore(
      file, std::move(opened.values), std::move(opened.database), std::move(checkpointer)));
}

PreferenceStore::PreferenceStore(std::filesystem::path file, PreferenceValues values,
                                 std::unique_ptr<PreferenceDatabase> database,
                                 std::unique_ptr<WalCheckpointer> checkpointer)
    : file_(std::move(file)),
      values_(std::move(values)),
      database_(std::move(database)),
      checkpointer_(std::move(checkpointer)) {}

// The last chance for what the file refused: once more, then the loss is said, not hidden.
PreferenceStore::~PreferenceStore() {
  if (!database_ || unsaved_.empty() || WriteUnsaved()) return;
  log::Error("preferences: " + std::to_string(unsaved_.size()) +
             " changes of this session never reached " + file_.string() + " and are lost");
}

const PreferenceValue* PreferenceStore::Find(std::string_view key) const {
  const auto found = values_.find(key);
  return found == values_.end() ? nullptr : &found->second;
}

int PreferenceStore::GetInt(std::string_view key) const {
  const PreferenceValue* value = Find(key);
  const int* number = value ? std::get_if<int>(value) : nullptr;
  return number ? *number : 0;
}

std::string PreferenceStore::GetString(std::string_view key) const { return GetString(key, {}); }

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
  const PreferenceValue* value = Find(key);
  const std::string* text = value ? std::get_if<std::string>(value) : nullptr;
  return text ? *text : std::string(defaultValue);
}

bool PreferenceStore::HasKey(std::string_view key) const { return Find(key) != nullptr; }

bool PreferenceStore::Hold(std::string_view key, PreferenceValue value) {
  const auto found = values_.find(key);
  if (found == values_.end()) {
    values_.emplace(std::string(key), std::move(value));
  } else if (found->second == value) {
    return false;
  } else {
    found->second = std::move(value);
  }
  return true;
}

bool PreferenceStore::SetInt(std::string_view key, int value) {
  if (!Hold(key, value)) return database_ && !unsaved_.contains(key);
  return Persist(key);
}

bool PreferenceStore::SetString(std::string_view key, std::string_view value) {
  if (!Hold(key, std::string(value))) return database_ && !unsaved_.contains(key);
  return Persist(key);
}

bool PreferenceStore::Persist(std::string_view key) {
  if (!journal_) return Commit(key);
  journal_->NoteWrite(key, values_.find(key)->second);
  const bool stored = Commit(key);
  if (stored) journal_->NoteStored();
  return stored;
}

bool PreferenceStore::Commit(std::string_view key) {
  if (!database_) return false;
  const PreferenceDatabase::WriteOutcome outcome = database_->Write(key, values_.find(key)->second);
  if (outcome.fileMoved) return Reattach();
  if (!outcome.committed) {
    NoteUnsaved(key, outcome.error);
    return false;
  }
  NoteCommitted();
  unsaved_.erase(std::string(key));
  return unsaved_.empty() || WriteUnsaved();
}

void PreferenceStore::NoteUnsaved(std::string_view key, const std::string& error) {
  // One line for a run of refused writes, not one per write: the file is the same problem.
  if (unsaved_.empty()) {
    log::Error("preferences: could not store \"" + std::string(key) + "\" in " + file_.string() +
               " (" + error +
               "); changes are kept for this session and written once the file takes them");
  }
  unsaved_.emplace(key);
}

bool PreferenceStore::WriteUnsaved() {
  PreferenceValues pending;
  for (const std::string& key : unsaved_) pending.emplace(key, values_.find(key)->second);
  const PreferenceDatabase::WriteOutcome outcome = database_->WriteAll(pending);
  if (outcome.fileMoved) return Reattach();
  if (!outcome.committed) return false;
  NoteCommitted();
  log::Info("preferences: " + file_.string() + " takes writes again; stored the " +
            std::to_string(unsaved_.size()) + " changes kept for this session");
  unsaved_.clear();
  return true;
}

bool PreferenceStore::Reattach() {
  log::Error(
      "preferences: " + file_.string() +
      " was deleted or replaced while the game ran; storing this session's values there again");
  // The WAL at the path is still the old file's: folded back into it, it completes a file that
  // was only renamed and is empty when the store is made again, which would otherwise replay it
  // into whatever now lies at the path. Both connections close before anything is opened there.
  checkpointer_->CheckpointNow();
  checkpointer_.reset();
  database_.reset();
  PreferenceDatabase::OpenResult opened = OpenUsable(file_);
  if (!opened.database) return false;
  // What this session holds wins; what only the file has is kept and read from now on.
  for (auto& [key, value] : opened.values) values_.try_emplace(key, std::move(value));
  database_ = std::move(opened.database);
  checkpointer_ = std::make_unique<WalCheckpointer>(file_);
  unsaved_.clear();
  const PreferenceDatabase::WriteOutcome outcome = database_->WriteAll(values_);
  if (outcome.committed) {
    NoteCommitted();
    return true;
  }
  for (const auto& [key, value] : values_) NoteUnsaved(key, outcome.error);
  return false;
}

void PreferenceStore::JournalTo(std::unique_ptr<WriteJournal> journal) { journal_ = std::move(journal); }

void PreferenceStore::OnCommit(std::function<void()> listener) { onCommit_ = std::move(listener); }

void PreferenceStore::NoteCommitted() {
  checkpointer_->NoteWrite();
  if (onCommit_) onCommit_();
}

bool PreferenceStore::Save() {
  if (!database_) return false;
  if (database_->FileHasMoved()) return Reattach() && checkpointer_->CheckpointNow();
  if (!unsaved_.empty() && !WriteUnsaved()) return false;
  return checkpointer_->CheckpointNow();
}

}  // namespace engine
