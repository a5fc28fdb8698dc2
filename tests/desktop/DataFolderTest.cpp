/*
 * Checks which folder ResolveDataFolder picks from the flag, REDOUBT_DATA_DIR, XDG_DATA_HOME and
 * HOME, in that order, and that it creates the folder. Each table row becomes one test: the
 * fixture makes a temporary root, the row's "@" paths are resolved against it, and the environment
 * is set before the call. A row either expects a folder and a silent log, or an empty path and a
 * single log line.
 */
#include "desktop/DataFolder.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/Log.h"
#include "tests/support/TempFolder.h"

namespace desktop {
namespace {

constexpr std::array<const char*, 3> kVariables = {"REDOUBT_DATA_DIR", "XDG_DATA_HOME", "HOME"};

// Sets the variables a case needs and puts every one back as it was afterwards.
class ScopedEnvironment {
 public:
  ScopedEnvironment() {
    for (std::size_t i = 0; i < kVariables.size(); ++i) {
      const char* value = std::getenv(kVariables[i]);
      // The value is copied into a string because the pointer from getenv may stop being valid
      // once setenv changes the variable.
      saved_[i] = value ? std::optional<std::string>(value) : std::nullopt;
    }
  }
  ~ScopedEnvironment() {
    for (std::size_t i = 0; i < kVariables.size(); ++i) Set(kVariables[i], saved_[i]);
  }
  static void Set(const char* name, const std::optional<std::string>& value) {
    if (value) {
      setenv(name, value->c_str(), 1);
    } else {
      unsetenv(name);
    }
  }

 private:
  std::array<std::optional<std::string>, kVariables.size()> saved_;
};

// Paths starting with "@" are relative to the test's own folder; nullopt means unset.
struct FolderCase {
  const char* name;
  std::optional<std::string> flag;
  std::optional<std::string> dataDir;
  std::optional<std::string> xdgDataHome;
  std::optional<std::string> home;
  std::optional<std::string> expected;  // nullopt: no usable folder
};
// GoogleTest finds this by argument-dependent lookup and prints the case name in failure messages.
void PrintTo(const FolderCase& folderCase, std::ostream* out) { *out << folderCase.name; }

// The flag and REDOUBT_DATA_DIR name the folder itself, while XDG_DATA_HOME and HOME are base
// folders that get "redoubt" or ".local/share/redoubt" appended.
const FolderCase kCases[] = {
    {"FlagComesFirst", "@/flag", "@/env", "@/xdg", "@/home", "@/flag"},
    {"EmptyFlagCountsAsUnset", "", "@/env", "@/xdg", "@/home", "@/env"},
    {"EnvironmentBeforeXdg", std::nullopt, "@/env", "@/xdg", "@/home", "@/env"},
    {"EmptyEnvironmentCountsAsUnset", std::nullopt, "", "@/xdg", "@/home", "@/xdg/redoubt"},
    {"XdgDataHomeBeforeHome", std::nullopt, std::nullopt, "@/xdg", "@/home", "@/xdg/redoubt"},
    {"RelativeXdgDataHomeIsIgnored", std::nullopt, std::nullopt, "relative/xdg", "@/home",
     "@/home/.local/share/redoubt"},
    {"HomeLast", std::nullopt, std::nullopt, std::nullopt, "@/home", "@/home/.local/share/redoubt"},
    {"ExistingFolderIsUsedAsItIs", "@/existing", std::nullopt, std::nullopt, std::nullopt, "@/existing"},
    {"NothingSet", std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt},
    // A folder that was asked for and cannot be made is not swapped for the player's own.
    {"UnusableFlagDoesNotFallThrough", "@/file/sub", "@/env", "@/xdg", "@/home", std::nullopt},
    {"UnusableEnvironmentDoesNotFallThrough", std::nullopt, "@/file", "@/xdg", "@/home", std::nullopt},
};

class DataFolderTest : public testing::TestWithParam<FolderCase> {
 protected:
  void SetUp() override {
    std::filesystem::create_directory(root_ / "existing");
    // A regular file stands where a folder is wanted, so neither "@/file" nor "@/file/sub" can be
    // made into one.
    std::ofstream(root_ / "file") << "not a folder";
  }

  // With a root of /tmp/r, "@/flag" becomes /tmp/r/flag. Unset, empty and relative values pass
  // through unchanged, since those are cases of their own.
  std::optional<std::string> Resolve(const std::optional<std::string>& value) const {
    if (!value || !value->starts_with('@')) return value;
    return root_.string() + value->substr(1);
  }

  // Must stay declared before root_, which is initialised from it.
  const testsupport::TempFolder folder_{"redoubt-data"};
  const std::filesystem::path root_ = folder_.path();
};

INSTANTIATE_TEST_SUITE_P(Cases, DataFolderTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<FolderCase>& info) { return info.param.name; });

TEST_P(DataFolderTest, ResolvesAndCreatesTheFirstFolderThatIsSet) {
  const FolderCase& folderCase = GetParam();
  // Has to be constructed before the first Set call, or it would save the test's values instead of
  // the original ones.
  ScopedEnvironment environment;
  ScopedEnvironment::Set("REDOUBT_DATA_DIR", Resolve(folderCase.dataDir));
  ScopedEnvironment::Set("XDG_DATA_HOME", Resolve(folderCase.xdgDataHome));
  ScopedEnvironment::Set("HOME", Resolve(folderCase.home));
  const std::optional<std::string> flag = Resolve(folderCase.flag);
  engine::LogCapture log;

  const std::filesystem::path folder =
      ResolveDataFolder(flag ? std::optional<std::filesystem::path>(*flag) : std::nullopt);

  const std::optional<std::string> expected = Resolve(folderCase.expected);
  if (expected) {
    EXPECT_EQ(folder, std::filesystem::path(*expected));
    // Nothing under "home" exists beforehand, so the HOME cases also show that several missing
    // levels are created.
    EXPECT_TRUE(std::filesystem::is_directory(folder));
    EXPECT_EQ(log.Lines(), std::vector<std::string>{});
  } else {
    EXPECT_EQ(folder, std::filesystem::path());
    EXPECT_EQ(log.Count("data folder"), 1);
    EXPECT_EQ(log.Lines().size(), 1u);
    // Nothing was created in a later place either.
    for (const char* later : {"env", "xdg", "home"}) EXPECT_FALSE(std::filesystem::exists(root_ / later));
  }
}

}  // namespace
}  // namespace desktop
