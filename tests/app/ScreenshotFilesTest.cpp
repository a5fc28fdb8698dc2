#include <gtest/gtest.h>

#include <fstream>

#include "app/ScreenshotFiles.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TempFolder.h"

namespace app {
namespace {

std::tm At(int year, int month, int day, int hour, int minute, int second) {
  std::tm time{};
  time.tm_year = year - 1900;
  time.tm_mon = month - 1;
  time.tm_mday = day;
  time.tm_hour = hour;
  time.tm_min = minute;
  time.tm_sec = second;
  return time;
}

TEST(ScreenshotFilesTest, PicturesGoToTheFirstFolderThatIsThere) {
  testsupport::TempFolder home("redoubt-home");
  const std::filesystem::path data = home.path() / "data";
  testsupport::ScopedEnv homeVariable("HOME", home.path().c_str());
  {
    testsupport::ScopedEnv pictures("XDG_PICTURES_DIR", "/srv/shots");
    EXPECT_EQ(PicturesFolder(data), "/srv/shots");
  }
  testsupport::ScopedEnv relative("XDG_PICTURES_DIR", "shots");
  EXPECT_EQ(PicturesFolder(data), data) << "no ~/Pictures yet, and a relative XDG_PICTURES_DIR is not used";
  std::filesystem::create_directory(home.path() / "Pictures");
  EXPECT_EQ(PicturesFolder(data), home.path() / "Pictures");
}

TEST(ScreenshotFilesTest, NamesCarryTheLocalTimeAndNeverOverwrite) {
  const std::tm time = At(2026, 3, 7, 9, 5, 2);
  EXPECT_EQ(ScreenshotName(time), "redoubt-2026-03-07_09-05-02.png");
  testsupport::TempFolder folder("redoubt-shots");
  const std::filesystem::path first = NewScreenshotFile(folder.path(), time);
  EXPECT_EQ(first, folder.path() / "redoubt-2026-03-07_09-05-02.png");
  std::ofstream(first) << "png";
  const std::filesystem::path second = NewScreenshotFile(folder.path(), time);
  EXPECT_EQ(second, folder.path() / "redoubt-2026-03-07_09-05-02-2.png");
  std::ofstream(second) << "png";
  EXPECT_EQ(NewScreenshotFile(folder.path(), time), folder.path() / "redoubt-2026-03-07_09-05-02-3.png");
}

}  // namespace
}  // namespace app
