#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/TempFolder.h"
#include "engine/platform/Log.h"
#include "engine/prefs/PreferenceStore.h"

extern char** environ;

namespace engine {
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::microseconds;

using testsupport::TempFolder;

// What one writer said before it died.
struct WriterReport {
  std::optional<int> startCounter;  // the values it found on opening the store
  std::optional<int> startText;
  int lastInt = 0;  // the last values whose writes had returned
  int lastText = 0;
};

// One prefs_crash_writer process, its stdout read through a pipe.
class WriterProcess {
 public:
  explicit WriterProcess(const std::filesystem::path& file) {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) {
      ADD_FAILURE() << "pipe2: " << std::strerror(errno);
      return;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    std::string program = REDOUBT_PREFS_CRASH_WRITER;
    std::string argument = file.string();
    char* argv[] = {program.data(), argument.data(), nullptr};
    const int rc = posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    output_ = fds[0];
    if (rc != 0) {
      ADD_FAILURE() << "cannot start " << program << ": " << std::strerror(rc);
      pid_ = -1;
    }
  }

  ~WriterProcess() {
    if (pid_ > 0) KillAndWait();
    if (output_ >= 0) close(output_);
  }

  bool Started() const { return pid_ > 0; }
  const WriterReport& Report() const { return report_; }

  // Collects output until `deadline` or until `done()` holds. False once the pipe has closed.
  bool Read(Clock::time_point deadline, const std::function<bool()>& done = [] { return false; }) {
    while (!done()) {
      const auto left = std::max(Clock::duration::zero(), deadline - Clock::now());
      if (left == Clock::duration::zero()) return true;
      const auto nanoseconds = std::chrono::duration_cast<std::chrono::nanoseconds>(left).count();
      const timespec timeout{static_cast<time_t>(nanoseconds / 1000000000),
                             static_cast<long>(nanoseconds % 1000000000)};
      pollfd readable{output_, POLLIN, 0};
      const int ready = ppoll(&readable, 1, &timeout, nullptr);
      if (ready < 0 && errno == EINTR) continue;
      if (ready <= 0) return ready == 0;
      char buffer[4096];
      const ssize_t size = read(output_, buffer, sizeof buffer);
      if (size <= 0) return false;
      Parse(std::string_view(buffer, static_cast<std::size_t>(size)));
    }
    return true;
  }

  // Kills the writer, reads what it wrote before it died, and returns its wait status.
  int KillAndWait() {
    kill(pid_, SIGKILL);
    while (Read(Clock::now() + std::chrono::seconds(10))) {
    }
    int status = 0;
    while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
    pid_ = -1;
    return status;
  }

 private:
  void Parse(std::string_view bytes) {
    pending_.append(bytes);
    std::size_t end = 0;
    while ((end = pending_.find('\n')) != std::string::npos) {
      std::istringstream line(pending_.substr(0, end));
      pending_.erase(0, end + 1);
      std::string tag;
      int first = 0;
      int second = 0;
      line >> tag >> first >> second;
      if (tag == "start") {
        report_.startCounter = first;
        report_.startText = second;
      } else if (tag == "int") {
        report_.lastInt = first;
      } else if (tag == "text") {
        report_.lastText = first;
      }
    }
  }

  pid_t pid_ = -1;
  int output_ = -1;
  std::string pending_;
  WriterReport report_;
};

int ParseNumber(const std::string& text) {
  int value = -1;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

// The writer is killed at seeded random moments: every fifth time within 5 ms of starting
// (while it starts up or opens the store), otherwise 0 to 30 ms after it has opened the store.
// Whatever a writer reported as written must be found by the next one, and by us at the end.
TEST(PreferenceStoreCrashTest, EveryReturnedWriteSurvivesAKillAtAnyMoment) {
  constexpr int kRuns = 200;
  LogCapture log;
  TempFolder folder;
  const std::filesystem::path file = folder.path() / "prefs.db";
  std::mt19937 random(20240611);
  std::uniform_int_distribution<int> earlyDelayUs(0, 5000);
  std::uniform_int_distribution<int> writingDelayUs(0, 30000);

  int returnedInt = 0;
  int returnedText = 0;
  for (int run = 0; run < kRuns; ++run) {
    SCOPED_TRACE("run " + std::to_string(run));
    WriterProcess writer(file);
    ASSERT_TRUE(writer.Started());
    if (run % 5 == 0) {
      writer.Read(Clock::now() + microseconds(earlyDelayUs(random)));
    } else {
      writer.Read(Clock::now() + std::chrono::seconds(30),
                  [&] { return writer.Report().startCounter.has_value(); });
      ASSERT_TRUE(writer.Report().startCounter.has_value()) << "the writer never opened the store";
      writer.Read(Clock::now() + microseconds(writingDelayUs(random)));
    }
    const int status = writer.KillAndWait();
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "the writer ended on its own (status " << status << ")";

    const WriterReport& report = writer.Report();
    if (report.startCounter) {
      EXPECT_GE(*report.startCounter, returnedInt);
      EXPECT_GE(*report.startText, returnedText);
    }
    returnedInt = std::max(returnedInt, report.lastInt);
    returnedText = std::max(returnedText, report.lastText);
  }

  // Without writes that returned before a kill, the checks above would prove nothing.
  ASSERT_GT(returnedInt, kRuns);
  auto store = PreferenceStore::Open(file);
  EXPECT_GE(store->GetInt("counter"), returnedInt);
  EXPECT_GE(ParseNumber(store->GetString("counter_text")), returnedText);
  EXPECT_EQ(log.Lines(), std::vector<std::string>{});
}

}  // namespace
}  // namespace engine
