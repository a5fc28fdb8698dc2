/*
 * Checks that screenshot names are built from a given time and that a name already taken in the
 * folder gets a number, starting at 2.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "app/ScreenshotFiles.h"
#include "tests/support/TempFolder.h"

namespace app {
namespace {

// Takes calendar values as people write them. std::tm counts years from 1900 and months from 0, so
// March 2026 is stored as 126 and 2.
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

TEST(ScreenshotFilesTest, NamesCarryTheLocalTimeAndNeverOverwrite) {
  const std::tm time = At(2026, 3, 7, 9, 5, 2);
  EXPECT_EQ(ScreenshotName(time), "redoubt-2026-03-07_09-05-02.png");
  testsupport::TempFolder folder("redoubt-shots");
  const std::filesystem::path first = NewScreenshotFile(folder.path(), time);
  EXPECT_EQ(first, folder.path() / "redoubt-2026-03-07_09-05-02.png");
  // The name has to exist as a file before the next call, since asking for a name does not reserve
  // it.
  std::ofstream(first) << "png";
  const std::filesystem::path second = NewScreenshotFile(folder.path(), time);
  EXPECT_EQ(second, folder.path() / "redoubt-2026-03-07_09-05-02-2.png");
  std::ofstream(second) << "png";
  EXPECT_EQ(NewScreenshotFile(folder.path(), time), folder.path() / "redoubt-2026-03-07_09-05-02-3.png");
}

}  // namespace
}  // namespace app
