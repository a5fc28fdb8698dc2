/*
 * Logs through the global log functions and checks where the lines end up. A LogCapture gathers
 * what is written while it lives, nested ones included, and a file set with SetFile gets the same
 * lines until CloseFile.
 */
#include "engine/platform/Log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/TempFolder.h"

namespace engine {
namespace {

TEST(LogTest, NestedCapturesEachSeeTheLinesOfTheirOwnLifetime) {
  LogCapture outer;
  log::Info("before");
  {
    LogCapture inner;
    log::Error("during");
    EXPECT_EQ(inner.Lines(), std::vector<std::string>{"during"});
  }
  log::Warning("after");
  EXPECT_EQ(outer.Lines(), (std::vector<std::string>{"before", "during", "after"}));
  EXPECT_EQ(outer.Count("during"), 1);
  EXPECT_FALSE(outer.Contains("never"));
}

TEST(LogTest, FileReceivesEveryLineWithItsLevel) {
  const testsupport::TempFolder folder("redoubt-log");
  const auto file = folder.path() / "redoubt.log";
  ASSERT_TRUE(log::SetFile(file));
  {
    // A live capture must not keep lines from the file. The file marks an error with a prefix,
    // while captures hold the bare text.
    LogCapture quiet;
    log::Info("first line");
    log::Error("second line");
  }
  log::CloseFile();

  std::ifstream in(file);
  std::string first, second, extra;
  std::getline(in, first);
  std::getline(in, second);
  EXPECT_EQ(first, "first line");
  EXPECT_EQ(second, "error: second line");
  // A third read has to fail, which proves nothing beyond the two lines was written.
  EXPECT_FALSE(std::getline(in, extra));
}

TEST(LogTest, UnwritableFileIsRefused) {
  EXPECT_FALSE(log::SetFile("/nonexistent-folder/redoubt.log"));
}

}  // namespace
}  // namespace engine
