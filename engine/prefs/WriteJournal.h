#pragma once

#include <filesystem>
#include <memory>
#include <string_view>

#include "engine/prefs/PreferenceValues.h"

namespace engine {

// A record, outside the store, of what each write asked for and which of them the store
// acknowledged, so that a run killed at any moment can be checked against what it was promised.
// Each write appends a line before it reaches the file and another once the store has answered
// that it is in the file; the second is flushed to the disk before the write returns.
//
//   write<TAB>int|text<TAB>key<TAB>value
//   stored
//
// Tabs, line ends and backslashes in keys and texts are written as \t, \n and \\.
class WriteJournal {
 public:
  // Appends to `file`; null with one error line when it cannot be opened.
  static std::unique_ptr<WriteJournal> Open(const std::filesystem::path& file);
  ~WriteJournal();
  WriteJournal(const WriteJournal&) = delete;
  WriteJournal& operator=(const WriteJournal&) = delete;

  void NoteWrite(std::string_view key, const PreferenceValue& value);
  // The last write noted is in the store's file.
  void NoteStored();

 private:
  explicit WriteJournal(int descriptor) : descriptor_(descriptor) {}
  void Append(const std::string& line);

  int descriptor_;
};

}  // namespace engine
