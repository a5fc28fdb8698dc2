#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "tests/support/TempFolder.h"

namespace engine {
namespace {

using testsupport::TempFolder;

std::vector<std::string> ErrorLines(const LogCapture& log) {
  std::vector<std::string> errors;
  for (const std::string& line : log.Lines()) {
    if (line.find("preferences: ") != std::string::npos && line.find("takes writes again") == std::string::npos) {
      errors.push_back(line);
    }
  }
  return errors;
}

// What happens to the file underneath a running store, and the lines it may cost.
struct FileChange {
  const char* name;
  std::function<void(const std::filesystem::path& file)> change;
  std::size_t lines;
};

void WriteBytes(const std::filesystem::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// Another installation's store, copied over ours while the game runs.
void ReplaceWithAnotherStore(const std::filesystem::path& file) {
  const std::filesystem::path other = file.parent_path() / "other.db";
  {
    std::unique_ptr<PreferenceStore> store = PreferenceStore::Open(other);
    store->SetInt("Coins", 9);
    store->SetInt("OnlyInTheCopy", 5);
  }
  std::filesystem::rename(other, file);
}

const FileChange kFileChanges[] = {
    {"Deleted", [](const auto& file) { std::filesystem::remove(file); }, 1},
    {"DeletedWithItsCompanions",
     [](const auto& file) {
       for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(file.string() + suffix);
     },
     1},
    {"RenamedAway", [](const auto& file) { std::filesystem::rename(file, file.string() + ".old"); }, 1},
    {"ReplacedByAnotherStore", ReplaceWithAnotherStore, 1},
    // Unreadable, so it is also moved aside with a line of its own.
    {"ReplacedByGarbage",
     [](const auto& file) {
       const std::filesystem::path garbage = file.string() + ".tmp";
       WriteBytes(garbage, std::string(8192, 'g'));
       std::filesystem::rename(garbage, file);
     },
     2},
};

class PreferenceFileChangeTest : public ::testing::TestWithParam<FileChange> {
 protected:
  std::filesystem::path File() const { return folder_.path() / "prefs.db"; }
  TempFolder folder_;
  LogCapture log_;
};

INSTANTIATE_TEST_SUITE_P(Changes, PreferenceFileChangeTest, ::testing::ValuesIn(kFileChanges),
                         [](const auto& info) { return std::string(info.param.name); });

// Whatever happened to the file, every acknowledged value of the session is there at the next
// start, whether the next thing the game does is a write or a save.
TEST_P(PreferenceFileChangeTest, EveryAcknowledgedValueIsThereAtTheNextStart) {
  for (const bool saveFirst : {false, true}) {
    SCOPED_TRACE(saveFirst ? "then saved" : "then written");
    std::filesystem::remove_all(folder_.path());
    std::filesystem::create_directories(folder_.path());
    log_.Clear();
    {
      std::unique_ptr<PreferenceStore> store = PreferenceStore::Open(File());
      ASSERT_TRUE(store->SetInt("Coins", 120));
      ASSERT_TRUE(store->SetString("USERNAME", "Rook"));
      GetParam().change(File());
      if (saveFirst) {
        EXPECT_TRUE(store->Save());
      }
      EXPECT_TRUE(store->SetInt("Power", 7));
      EXPECT_TRUE(store->SetInt("Power", 8));
      EXPECT_EQ(store->GetInt("Coins"), 120);
    }
    EXPECT_EQ(ErrorLines(log_).size(), GetParam().lines) << ::testing::PrintToString(log_.Lines());
    std::unique_ptr<PreferenceStore> reopened = PreferenceStore::Open(File());
    EXPECT_EQ(reopened->GetInt("Coins"), 120);
    EXPECT_EQ(reopened->GetString("USERNAME"), "Rook");
    EXPECT_EQ(reopened->GetInt("Power"), 8);
    EXPECT_EQ(ErrorLines(log_).size(), GetParam().lines);
  }
}

TEST_F(PreferenceFileChangeTest, WhatOnlyAReplacingStoreHoldsIsKeptAndOurValuesWin) {
  std::unique_ptr<PreferenceStore> store = PreferenceStore::Open(File());
  store->SetInt("Coins", 120);
  ReplaceWithAnotherStore(File());
  store->SetInt("Power", 3);
  EXPECT_EQ(store->GetInt("OnlyInTheCopy"), 5);
  store.reset();
  std::unique_ptr<PreferenceStore> reopened = PreferenceStore::Open(File());
  EXPECT_EQ(reopened->GetInt("Coins"), 120);
  EXPECT_EQ(reopened->GetInt("OnlyInTheCopy"), 5);
  EXPECT_EQ(reopened->GetInt("Power"), 3);
}

// A child process, so that its limits and privileges end with it. It reports on a pipe: one line
// per write, "<key> <1 if acknowledged>", and last "lines <errors logged>".
class ChildReport {
 public:
  explicit ChildReport(int fd) : fd_(fd) {}
  void Line(const std::string& line) const {
    const std::string text = line + "\n";
    if (write(fd_, text.data(), text.size()) != static_cast<ssize_t>(text.size())) _exit(3);
  }

 private:
  int fd_;
};

struct ChildResult {
  int status = -1;
  std::vector<std::string> lines;
};

ChildResult RunChild(const std::function<void(const ChildReport&)>& body) {
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) return {};
  const pid_t child = fork();
  if (child == 0) {
    close(pipeEnds[0]);
    body(ChildReport(pipeEnds[1]));
    _exit(0);
  }
  close(pipeEnds[1]);
  ChildResult result;
  std::string text;
  char buffer[4096];
  for (ssize_t got; (got = read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
    text.append(buffer, static_cast<std::size_t>(got));
  close(pipeEnds[0]);
  waitpid(child, &result.status, 0);
  for (std::size_t start = 0, end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
    result.lines.push_back(text.substr(start, end - start));
  }
  return result;
}

// Writes big values, acknowledged or not, and then small ones, and reports each.
// A file-size limit stands in for a full disk: writes past `bytes` fail instead of killing the
// process. Returns the limit it replaced.
rlim_t LimitFileSize(rlim_t bytes) {
  signal(SIGXFSZ, SIG_IGN);
  rlimit limit{};
  getrlimit(RLIMIT_FSIZE, &limit);
  const rlim_t before = limit.rlim_cur;
  limit.rlim_cur = bytes;
  setrlimit(RLIMIT_FSIZE, &limit);
  return before;
}

void WriteThrough(PreferenceStore& store, const ChildReport& report, int from, int to) {
  for (int i = from; i < to; ++i) {
    const std::string key = "Note" + std::to_string(i);
    report.Line(key + " " +
                (store.SetString(key, std::string(64 * 1024, static_cast<char>('a' + i % 26))) ? "1" : "0"));
  }
}

// The disk fills (a file-size limit stands in for it) while the game writes; later it has room
// again. The game keeps running, says so once per run of refused writes, acknowledges only what
// reached the file, and once there is room the values it held are written too.
TEST(PreferenceDiskTest, AFullDiskCostsOneLinePerRunOfRefusedWritesAndLosesNoAcknowledgedValue) {
  TempFolder folder;
  const std::filesystem::path file = folder.path() / "prefs.db";
  const ChildResult child = RunChild([&](const ChildReport& report) {
    LogCapture log;
    std::unique_ptr<PreferenceStore> store = PreferenceStore::Open(file);
    WriteThrough(*store, report, 0, 4);
    const rlim_t unlimited = LimitFileSize(512 * 1024);
    WriteThrough(*store, report, 4, 24);
    report.Line(std::string("saved ") + (store->Save() ? "1" : "0"));
    LimitFileSize(unlimited);
    WriteThrough(*store, report, 24, 25);
    report.Line(std::string("saved ") + (store->Save() ? "1" : "0"));
    report.Line("lines " + std::to_string(ErrorLines(log).size()));
  });
  ASSERT_TRUE(WIFEXITED(child.status) && WEXITSTATUS(child.status) == 0) << child.status;
  ASSERT_EQ(child.lines.size(), 28u) << ::testing::PrintToString(child.lines);
  EXPECT_EQ(child.lines[24], "saved 0");
  EXPECT_EQ(child.lines[26], "saved 1");
  int refused = 0;
  // A checkpoint that empties the write-ahead log can make room for a while, so the limit may
  // refuse writes in more than one run: each run costs one line.
  int refusedRuns = 0;
  bool inRun = false;
  std::unique_ptr<PreferenceStore> reopened = PreferenceStore::Open(file);
  for (int i = 0; i < 25; ++i) {
    const std::string key = "Note" + std::to_string(i);
    const std::string& line = child.lines[static_cast<std::size_t>(i < 24 ? i : i + 1)];
    ASSERT_EQ(line.substr(0, key.size()), key);
    const bool refusedHere = line.ends_with(" 0");
    refused += refusedHere;
    refusedRuns += refusedHere && !inRun;
    inRun = refusedHere;
    // Once there was room again, the refused values were written as well.
    EXPECT_EQ(reopened->GetString(key).size(), 64u * 1024) << key;
  }
  EXPECT_GT(refused, 0) << "the limit never refused a write";
  EXPECT_EQ(child.lines[27], "lines " + std::to_string(refusedRuns)) << ::testing::PrintToString(child.lines);
}

// The disk stays full until the game ends: what was acknowledged is there at the next start, and
// the end says how many changes were lost instead of passing over them.
TEST(PreferenceDiskTest, ADiskFullToTheEndSaysWhatWasLost) {
  TempFolder folder;
  const std::filesystem::path file = folder.path() / "prefs.db";
  const ChildResult child = RunChild([&](const ChildReport& report) {
    LogCapture log;
    std::unique_ptr<PreferenceStore> store = PreferenceStore::Open(file);
    WriteThrough(*store, report, 0, 4);
    LimitFileSize(512 * 1024);
    WriteThrough(*store, report, 4, 24);
    store.reset();
    report.Line("lines " + std::to_string(ErrorLines(log).size()));
    for (const std::string& line : ErrorLines(log)) report.Line(line);
  });
  ASSERT_TRUE(WIFEXITED(child.status) && WEXITSTATUS(child.status) == 0) << child.status;
  ASSERT_GE(child.lines.size(), 25u) << ::testing::PrintToString(child.lines);
  // One line for each run of refused writes (the file may take a few again in between, when a
  // checkpoint frees room), and one that counts what was lost.
  int refusalRuns = 0;
  for (std::size_t i = 0; i < 24; ++i) {
    const bool refusedHere = child.lines[i].ends_with(" 0");
    const bool refusedBefore = i > 0 && child.lines[i - 1].ends_with(" 0");
    if (refusedHere && !refusedBefore) ++refusalRuns;
  }
  EXPECT_GT(refusalRuns, 0) << "the limit never refused a write";
  EXPECT_EQ(child.lines[24], "lines " + std::to_string(refusalRuns + 1)) << ::testing::PrintToString(child.lines);
  EXPECT_NE(child.lines.back().find("are lost"), std::string::npos) << child.lines.back();
  std::unique_ptr<PreferenceStore> reopened = PreferenceStore::Open(file);
  int refused = 0;
  for (int i = 0; i < 24; ++i) {
    const std::string key = "Note" + std::to_string(i);
    if (child.lines[static_cast<std::size_t>(i)].ends_with(" 0")) {
      ++refused;
    } else {
      EXPECT_EQ(reopened->GetString(key).size(), 64u * 1024) << key;
    }
  }
  EXPECT_GT(refused, 0) << "the limit never refused a write";
}

// The data folder is made read-only while the game runs: what the open files take is kept, and
// the next start has every acknowledged value. Under root the child drops to an unprivileged
// user, for whom the folder's mode counts.
TEST(PreferenceDiskTest, AFolderMadeReadOnlyDuringPlayLosesNoAcknowledgedValue) {
  TempFolder folder;
  const std::filesystem::path data = folder.path() / "data";
  std::filesystem::create_directories(data);
  const uid_t nobody = 65534;
  if (geteuid() == 0 && chown(data.c_str(), nobody, nobody) != 0) GTEST_SKIP() << "cannot hand the folder to uid 65534";
  const std::filesystem::path file = data / "prefs.db";
  const ChildResult child = RunChild([&](const ChildReport& report) {
    if (geteuid() == 0 && (setgid(nobody) != 0 || setuid(nobody) != 0)) _exit(5);
    LogCapture log;
    std::unique_ptr<PreferenceStore> store = PreferenceStore::Open(file);
    WriteThrough(*store, report, 0, 2);
    chmod(data.c_str(), 0555);
    WriteThrough(*store, report, 2, 6);
    report.Line(std::string("saved ") + (store->Save() ? "1" : "0"));
    store.reset();
    report.Line("lines " + std::to_string(ErrorLines(log).size()));
  });
  chmod(data.c_str(), 0755);
  ASSERT_TRUE(WIFEXITED(child.status) && WEXITSTATUS(child.status) == 0) << child.status;
  ASSERT_EQ(child.lines.size(), 8u) << ::testing::PrintToString(child.lines);
  EXPECT_LE(child.lines[7], "lines 1");
  std::unique_ptr<PreferenceStore> reopened = PreferenceStore::Open(file);
  for (int i = 0; i < 6; ++i) {
    const std::string key = "Note" + std::to_string(i);
    if (child.lines[static_cast<std::size_t>(i)].ends_with(" 1")) {
      EXPECT_EQ(reopened->GetString(key).size(), 64u * 1024) << key;
    }
  }
}

}  // namespace
}  // namespace engine
