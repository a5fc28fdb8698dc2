#include "desktop/DesktopUrlOpener.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/Log.h"
#include "tests/support/TempFolder.h"

namespace desktop {
namespace {

namespace fs = std::filesystem;

// Puts a fake xdg-open first on PATH for the test's duration.
class DesktopUrlOpenerTest : public testing::Test {
 protected:
  void SetUp() override {
    if (const char* path = std::getenv("PATH")) savedPath_ = path;
    setenv("PATH", folder_.c_str(), 1);
  }

  void TearDown() override {
    if (savedPath_) {
      setenv("PATH", savedPath_->c_str(), 1);
    } else {
      unsetenv("PATH");
    }
  }

  // The fake writes its argument count and then each argument on a line of its own, and renames
  // the file into place last, so a reader never sees half of it. PATH holds only the fake's
  // folder, hence the full path of mv.
  void InstallFakeXdgOpen(int exitStatus) {
    const fs::path script = folder_ / "xdg-open";
    std::ofstream(script) << "#!/bin/sh\n"
                          << "out='" << ArgumentsFile().string() << "'\n"
                          << "{ printf '%s\\n' \"$#\"; for a in \"$@\"; do printf '%s\\n' \"$a\"; "
                          << "done; } > \"$out.part\"\n"
                          << "/bin/mv \"$out.part\" \"$out\"\n"
                          << "exit " << exitStatus << "\n";
    fs::permissions(script, fs::perms::owner_all);
  }

  fs::path ArgumentsFile() const { return folder_ / "arguments"; }

  // Waits for the fake to have run; the bound only keeps a broken launch from hanging the suite.
  std::vector<std::string> ArgumentsSeen() const {
    for (int i = 0; i < 1000 && !fs::exists(ArgumentsFile()); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    std::vector<std::string> lines;
    std::ifstream in(ArgumentsFile());
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }

  const testsupport::TempFolder fakeFolder_{"redoubt_url"};
  const fs::path folder_ = fakeFolder_.path();

 private:
  std::optional<std::string> savedPath_;
};

TEST_F(DesktopUrlOpenerTest, PassesTheAddressAsOneArgumentWithoutAShell) {
  InstallFakeXdgOpen(0);
  const fs::path marker = folder_ / "marker";
  // Each piece would create the marker if a shell read the address; `:>` needs nothing on PATH.
  const std::string url = "https://example.com/a?x=1;:>" + marker.string() + "&y=$(:>" +
                          marker.string() + ")&z=`:>" + marker.string() +
                          "`&q='single'\"double\"|cat";
  engine::LogCapture capture;
  DesktopUrlOpener opener;
  ASSERT_TRUE(opener.Open(url));
  EXPECT_EQ(ArgumentsSeen(), (std::vector<std::string>{"1", url}));
  EXPECT_FALSE(fs::exists(marker));
  EXPECT_TRUE(capture.Lines().empty());
}

TEST_F(DesktopUrlOpenerTest, LogsAnXdgOpenThatFails) {
  InstallFakeXdgOpen(3);
  engine::LogCapture capture;
  DesktopUrlOpener opener;
  ASSERT_TRUE(opener.Open("https://example.com"));
  ASSERT_EQ(ArgumentsSeen().size(), 2u);
  // The exit is logged by the thread that waits for the fake, shortly after it wrote its file.
  for (int i = 0; i < 1000 && !capture.Contains("exit status 3"); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_EQ(capture.Count("xdg-open could not open the address (exit status 3)"), 1);
}

TEST_F(DesktopUrlOpenerTest, MissingXdgOpenIsLoggedAndReported) {
  engine::LogCapture capture;
  DesktopUrlOpener opener;
  EXPECT_FALSE(opener.Open("https://example.com"));
  EXPECT_EQ(capture.Lines(),
            std::vector<std::string>{"cannot open address: xdg-open was not found on PATH"});
}

}  // namespace
}  // namespace desktop
