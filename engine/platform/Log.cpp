/*
 * Sends each line, under one mutex, to every registered LogCapture, to stderr unless one of them
 * silences it, and to the log file while one is open. A capture joins the shared list when
 * constructed and leaves it when destroyed. Its reading methods take the same mutex, because Write
 * may be adding to its lines from another thread.
 */
#include "engine/platform/Log.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <mutex>

namespace engine {
namespace {

// Worker threads (store checkpoints, the SDK stand-ins) may log too, hence the mutex.
struct LogState {
  std::mutex mutex;
  std::ofstream file;
  std::vector<LogCapture*> captures;
};

// Built on the first call, so a line logged while other statics are being initialized finds it
// ready.
LogState& State() {
  static LogState state;
  return state;
}

const char* Prefix(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "";
    case LogLevel::Warning: return "warning: ";
    case LogLevel::Error: return "error: ";
  }
  return "";
}

}  // namespace

namespace log {

void Write(LogLevel level, std::string_view line) {
  LogState& state = State();
  std::lock_guard lock(state.mutex);
  bool toStderr = true;
  for (LogCapture* capture : state.captures) {
    capture->lines_.emplace_back(line);
    // One silencing capture is enough to keep the line off stderr; the file still gets it.
    toStderr = toStderr && !capture->silenceStderr_;
  }
  if (toStderr) {
    std::cerr << Prefix(level) << line << '\n';
  }
  if (state.file.is_open()) {
    state.file << Prefix(level) << line << '\n';
    // Flushed line by line, so that a crash loses none already written.
    state.file.flush();
  }
}

void Info(std::string_view line) { Write(LogLevel::Info, line); }
void Warning(std::string_view line) { Write(LogLevel::Warning, line); }
void Error(std::string_view line) { Write(LogLevel::Error, line); }

bool SetFile(const std::filesystem::path& file) {
  LogState& state = State();
  std::lock_guard lock(state.mutex);
  state.file.close();
  state.file.clear();
  // Appends, so earlier content stays. The previous file is already closed: if this open fails, no
  // file is logged to.
  state.file.open(file, std::ios::app);
  return state.file.is_open();
}

void CloseFile() {
  LogState& state = State();
  std::lock_guard lock(state.mutex);
  state.file.close();
}

}  // namespace log

LogCapture::LogCapture(bool silenceStderr) : silenceStderr_(silenceStderr) {
  std::lock_guard lock(State().mutex);
  State().captures.push_back(this);
}

LogCapture::~LogCapture() {
  std::lock_guard lock(State().mutex);
  auto& captures = State().captures;
  captures.erase(std::remove(captures.begin(), captures.end(), this), captures.end());
}

std::vector<std::string> LogCapture::Lines() const {
  std::lock_guard lock(State().mutex);
  return lines_;
}

void LogCapture::Clear() {
  std::lock_guard lock(State().mutex);
  lines_.clear();
}

// Takes no lock itself: Count does, and std::mutex must not be locked twice by one thread.
bool LogCapture::Contains(std::string_view fragment) const { return Count(fragment) > 0; }

int LogCapture::Count(std::string_view fragment) const {
  std::lock_guard lock(State().mutex);
  return static_cast<int>(std::count_if(lines_.begin(), lines_.end(), [&](const std::string& l) {
    return l.find(fragment) != std::string::npos;
  }));
}

}  // namespace engine
