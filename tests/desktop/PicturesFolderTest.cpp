/*
 * Follows PicturesFolder through its choices in one test: an absolute XDG_PICTURES_DIR, then
 * Pictures under HOME if it exists, then the data folder passed in.
 */
#include "desktop/PicturesFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/ScopedEnv.h"
#include "tests/support/TempFolder.h"

namespace desktop {
namespace {

TEST(PicturesFolderTest, PicturesGoToTheFirstFolderThatIsThere) {
  testsupport::TempFolder home("redoubt-home");
  const std::filesystem::path data = home.path() / "data";
  testsupport::ScopedEnv homeVariable("HOME", home.path().c_str());
  {
    testsupport::ScopedEnv pictures("XDG_PICTURES_DIR", "/srv/shots");
    EXPECT_EQ(PicturesFolder(data), "/srv/shots");
  }
  testsupport::ScopedEnv relative("XDG_PICTURES_DIR", "shots");
  EXPECT_EQ(PicturesFolder(data), data) << "no ~/Pictures yet, and a relative XDG_PICTURES_DIR is not used";
  // Creating the folder is the only change between the two calls, so it alone moves the answer
  // away from the data folder.
  std::filesystem::create_directory(home.path() / "Pictures");
  EXPECT_EQ(PicturesFolder(data), home.path() / "Pictures");
}

}  // namespace
}  // namespace desktop
