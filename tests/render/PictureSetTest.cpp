/*
 * Writes small JSON descriptions into a temporary folder, loads them as a picture set and checks
 * the pictures, the sprites made from them and the log. Faulty input costs one log line and leaves
 * the rest usable.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/platform/Log.h"
#include "engine/ui/SpriteCatalog.h"
#include "render/PictureSet.h"

namespace render {
namespace {

class PictureSetTest : public ::testing::Test {
 protected:
  // A folder of each test's own: ctest runs the tests side by side.
  PictureSetTest()
      : folder_(std::filesystem::path(::testing::TempDir()) /
                (std::string("redoubt_pictures_") + ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
    // Clears what an interrupted earlier run may have left, since a stray description would change
    // the counts.
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
  }
  ~PictureSetTest() override { std::filesystem::remove_all(folder_); }
  // The temporary stream closes at the end of the statement, so the file is complete before Load
  // reads it.
  void Write(const char* name, const char* text) { std::ofstream(folder_ / name) << text; }

  engine::LogCapture log;
  std::filesystem::path folder_;
};

TEST_F(PictureSetTest, LoadsEveryDescriptionByNameAndLeavesOutAFaultyOne) {
  Write("medkit.json", R"({"size": [64, 64]})");
  Write("badge.json", R"({"size": [32, 16], "shapes": [{"circle": [16, 8, 6]}]})");
  Write("broken.json", R"({"size": [32]})");
  Write("notes.txt", "not a picture");
  const PictureSet set = PictureSet::Load(folder_);
  ASSERT_EQ(set.pictures().size(), 2u);
  // Sorted by name: medkit was written first but comes second.
  EXPECT_EQ(set.pictures()[0].name, "badge");
  EXPECT_EQ(set.pictures()[1].name, "medkit");
  ASSERT_NE(set.Find("badge"), nullptr);
  EXPECT_EQ(set.Find("badge")->width, 32);
  EXPECT_EQ(set.Find("broken"), nullptr);
  // The one line belongs to broken.json; notes.txt is passed over silently.
  EXPECT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(log.Count("broken.json left out: expected \"size\" to be a list of 2 numbers"), 1);
}

TEST_F(PictureSetTest, AMissingFolderGivesNoPicturesAndOneLine) {
  const PictureSet set = PictureSet::Load(folder_ / "absent");
  EXPECT_TRUE(set.pictures().empty());
  EXPECT_EQ(log.Count("pictures folder"), 1);
}

TEST_F(PictureSetTest, PicturesTheCatalogueLacksBecomeSpritesOfTheirSize) {
  Write("medkit.json", R"({"size": [64, 48]})");
  Write("button.json", R"({"size": [280, 80]})");
  engine::SpriteCatalog catalog;
  catalog.Add("button", {300, 90});
  // Returns the number of sprites added: medkit counts, while button is already in the catalogue
  // and keeps 300 by 90.
  EXPECT_EQ(PictureSet::Load(folder_).AddSprites(catalog), 1);
  ASSERT_NE(catalog.Find("medkit"), nullptr);
  EXPECT_EQ(catalog.Find("medkit")->nativeSize, engine::Vector2(64, 48));
  EXPECT_EQ(catalog.Find("button")->nativeSize, engine::Vector2(300, 90)) << "the catalogue's own entry stays";
  EXPECT_TRUE(log.Lines().empty());
}

}  // namespace
}  // namespace render
