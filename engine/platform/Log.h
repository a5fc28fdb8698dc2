#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

// The process log: one line per call, written to stderr and, once a file is set, appended to it.
// Game code writes fixed texts; the level only decides the prefix on stderr and in the file.
namespace log {
void Info(std::string_view line);
void Warning(std::string_view line);
void Error(std::string_view line);
void Write(LogLevel level, std::string_view line);

// Appends every later line to `file` (created if absent). Returns false when it cannot be opened.
bool SetFile(const std::filesystem::path& file);
void CloseFile();
}  // namespace log

// Collects the lines logged while it lives, so tests can read them. Captures nest; each sees
// every line written during its own lifetime. Lines still go to stderr unless silenced.
class LogCapture {
 public:
  explicit LogCapture(bool silenceStderr = true);
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  // Worker threads may log while a test reads, so reads take the log's lock and return copies.
  std::vector<std::string> Lines() const;
  bool Contains(std::string_view fragment) const;
  int Count(std::string_view fragment) const;
  void Clear();

 private:
  friend void log::Write(LogLevel, std::string_view);
  std::vector<std::string> lines_;
  bool silenceStderr_;
};

}  // namespace engine
