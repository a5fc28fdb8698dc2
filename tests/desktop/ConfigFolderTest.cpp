/*
 * Runs ConfigFilePath against pairs of XDG_CONFIG_HOME and HOME and compares the whole path it
 * returns. An absolute XDG_CONFIG_HOME wins; otherwise the file goes under .config in HOME.
 */
#include "desktop/ConfigFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/ScopedEnv.h"

namespace desktop {
namespace {

TEST(ConfigFolderTest, FilesLiveInTheUsersConfigFolder) {
  struct Case {
    const char* config;
    const char* home;
    const char* file;
  };
  // A relative, empty or unset XDG_CONFIG_HOME gives the same result. When HOME is empty or unset
  // as well, the expected answer is an empty path.
  const Case cases[] = {
      {"/tmp/config", "/home/player", "/tmp/config/redoubt/bindings.json"},
      {"relative/config", "/home/player", "/home/player/.config/redoubt/bindings.json"},
      {"", "/home/player", "/home/player/.config/redoubt/bindings.json"},
      {nullptr, "/home/player", "/home/player/.config/redoubt/bindings.json"},
      {nullptr, nullptr, ""},
      {nullptr, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.config ? c.config : "(unset)") << ", " << (c.home ? c.home : "(unset)"));
    testsupport::ScopedEnv config("XDG_CONFIG_HOME", c.config);
    testsupport::ScopedEnv home("HOME", c.home);
    EXPECT_EQ(ConfigFilePath("bindings.json"), std::filesystem::path(c.file));
  }
}

}  // namespace
}  // namespace desktop
