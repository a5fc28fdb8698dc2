/*
 * Appends tab-separated lines to a file through a raw POSIX descriptor that the object owns from
 * Open until its destructor. NoteWrite describes a value and NoteStored confirms it, both through
 * Append. The preference store calls them around its commit, so a write line with no stored line
 * after it was not confirmed.
 */
#include "engine/prefs/WriteJournal.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "engine/platform/Log.h"

namespace engine {
namespace {

std::string Escaped(std::string_view text) {
  std::string escaped;
  escaped.reserve(text.size());
  for (const char c : text) {
    // Escaping the backslash itself keeps the result reversible: a real tab becomes \t, while a
    // backslash followed by the letter t becomes \\t.
    if (c == '\\') {
      escaped += "\\\\";
    } else if (c == '\t') {
      escaped += "\\t";
    } else if (c == '\n') {
      escaped += "\\n";
    } else {
      escaped += c;
    }
  }
  return escaped;
}

}  // namespace

std::unique_ptr<WriteJournal> WriteJournal::Open(const std::filesystem::path& file) {
  // O_APPEND puts every write at the current end, so lines from earlier runs are kept.
  const int descriptor = ::open(file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (descriptor < 0) {
    log::Error("preferences: cannot open the write journal " + file.string() + " (" +
               std::strerror(errno) + ")");
    return nullptr;
  }
  return std::unique_ptr<WriteJournal>(new WriteJournal(descriptor));
}

WriteJournal::~WriteJournal() { ::close(descriptor_); }

void WriteJournal::NoteWrite(std::string_view key, const PreferenceValue& value) {
  const int* number = std::get_if<int>(&value);
  // A number needs no escaping, since its digits and sign cannot clash with the separators.
  const std::string text = number ? std::to_string(*number) : Escaped(std::get<std::string>(value));
  Append(std::string("write\t") + (number ? "int" : "text") + "\t" + Escaped(key) + "\t" + text + "\n");
}

void WriteJournal::NoteStored() {
  Append("stored\n");
  ::fsync(descriptor_);
}

// One write() per line, so that a kill leaves whole lines and at most one cut last line.
void WriteJournal::Append(const std::string& line) {
  std::size_t written = 0;
  while (written < line.size()) {
    const ssize_t n = ::write(descriptor_, line.data() + written, line.size() - written);
    // A signal that interrupts the call before any byte is written is no failure, so the same
    // bytes are tried again.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    // A short write moves the start forward: if 10 of 25 bytes went out, the next call sends the
    // remaining 15.
    written += static_cast<std::size_t>(n);
  }
}

}  // namespace engine
