#include "engine/prefs/PreferenceStore.h"

#include <system_error>
#include <utility>

#include "engine/platform/Log.h"
#include "engine/prefs/MoveAside.h"
#include "engine/prefs/PreferenceDatabase.h"
#include "engine/prefs/WalCheckpointer.h"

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

}  // namespace

std::unique_ptr<PreferenceStore> PreferenceStore::InMemory() {
  return std::unique_ptr<PreferenceStore>(new PreferenceStore({}, nullptr, nullptr));
}

std::unique_ptr<PreferenceStore> PreferenceStore::Open(const std::filesystem::path& file) {
  PreferenceDatabase::OpenResult opened = PreferenceDatabase::Open(file);
  if (!opened.database) {
    // A locked file is probably fine and in use elsewhere: moving it aside would lose progress.
    std::error_code ignored;
    if (opened.inUse || !std::filesystem::exists(file, ignored)) {
      LogInMemory(file, opened.error);
      return InMemory();
    }
    if (!ReplaceUnreadable(file, opened)) return InMemory();
  }
  auto checkpointer = std::make_unique<WalCheckpointer>(file);
  return std::unique_ptr<PreferenceStore>(new PreferenceStore(
      std::move(opened.values), std::move(opened.database), std::move(checkpointer)));
}

PreferenceStore::PreferenceStore(PreferenceValues values,
                                 std::unique_ptr<PreferenceDatabase> database,
                                 std::unique_ptr<WalCheckpointer> checkpointer)
    : values_(std::move(values)),
      database_(std::move(database)),
      checkpointer_(std::move(checkpointer)) {}

PreferenceStore::~PreferenceStore() = default;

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

std::string PreferenceStore::GetString(std::string_view key,
                                       std::string_view defaultValue) const {
  const PreferenceValue* value = Find(key);
  const std::string* text = value ? std::get_if<std::string>(value) : nullptr;
  return text ? *text : std::string(defaultValue);
}

bool PreferenceStore::HasKey(std::string_view key) const { return Find(key) != nullptr; }

void PreferenceStore::SetInt(std::string_view key, int value) {
  const auto found = values_.find(key);
  if (found == values_.end()) {
    values_.emplace(std::string(key), value);
  } else if (const int* current = std::get_if<int>(&found->second); current && *current == value) {
    return;
  } else {
    found->second = value;
  }
  // A failed commit is logged; the value still holds for this session.
  if (database_ && database_->WriteInt(key, value)) checkpointer_->NoteWrite();
}

void PreferenceStore::SetString(std::string_view key, std::string_view value) {
  const auto found = values_.find(key);
  if (found == values_.end()) {
    values_.emplace(std::string(key), std::string(value));
  } else if (const std::string* current = std::get_if<std::string>(&found->second);
             current && *current == value) {
    return;
  } else {
    found->second = std::string(value);
  }
  if (database_ && database_->WriteString(key, value)) checkpointer_->NoteWrite();
}

void PreferenceStore::Save() {
  if (checkpointer_) checkpointer_->CheckpointNow();
}

}  // namespace engine
