// prefs_crash_writer <dbfile>: the process PreferenceStoreCrashTest kills. It reports what it
// found on opening the store, then writes increasing counters for ever, reporting each value on
// stdout only after the call that wrote it has returned.
#include <unistd.h>

#include <charconv>
#include <cstdio>
#include <string>
#include <string_view>

#include "engine/platform/Log.h"
#include "engine/prefs/PreferenceStore.h"

namespace {

// One write() per line: a pipe delivers it whole or not at all, whenever the kill lands.
void Report(std::string_view tag, int first, int second = 0) {
  const std::string line =
      std::string(tag) + ' ' + std::to_string(first) + ' ' + std::to_string(second) + '\n';
  if (write(STDOUT_FILENO, line.data(), line.size()) != static_cast<ssize_t>(line.size())) {
    _exit(3);
  }
}

// -1 for a text that is not a number, so that the test sees it as a lost write.
// Any logged line (a failed write, a file moved aside) ends the process with its own status, so
// that the test, which expects death by SIGKILL, fails.
void ExitIfLogged(const engine::LogCapture& log) {
  if (!log.Lines().empty()) _exit(4);
}

int ParseCounterText(const std::string& text) {
  if (text.empty()) return 0;
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size() ? value : -1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: prefs_crash_writer <dbfile>\n");
    return 2;
  }
  const engine::LogCapture log(/*silenceStderr=*/false);
  auto store = engine::PreferenceStore::Open(argv[1]);
  ExitIfLogged(log);
  const int start = store->GetInt("counter");
  Report("start", start, ParseCounterText(store->GetString("counter_text")));
  for (int i = start + 1;; ++i) {
    store->SetInt("counter", i);
    ExitIfLogged(log);
    Report("int", i);
    store->SetString("counter_text", std::to_string(i));
    ExitIfLogged(log);
    Report("text", i);
    // Other keys and values of changing length keep pages splitting and filling up.
    store->SetInt("slot " + std::to_string(i % 16), i);
    store->SetString("note", std::string(static_cast<std::size_t>(i % 700), 'n'));
    ExitIfLogged(log);
    // Short pauses, as between a game's bursts of writes, let the background checkpoint catch
    // up, so kills also land while the WAL restarts, and the WAL stays small.
    if (i % 50 == 0) usleep(2000);
  }
}
