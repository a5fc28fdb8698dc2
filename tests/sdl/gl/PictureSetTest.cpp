/*
 * Writes small description files into a temporary folder, loads them with PictureSet::Load and
 * checks which pictures result and what was logged. A faulty file must cost one log line and leave
 * the others usable. Further tests load the game's own pictures folder and add loaded pictures to
 * a sprite catalogue.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/platform/Log.h"
#include "engine/ui/SpriteCatalog.h"
#include "sdl/gl/PictureSet.h"
#include "tests/support/TempFolder.h"

namespace sdl {
namespace {

class PictureSetTest : public ::testing::Test {
 protected:
  // The stream is a temporary that closes at the end of the statement, so the file is complete
  // before Load reads it.
  void Write(const char* name, const char* text) { std::ofstream(folder_ / name) << text; }

  engine::LogCapture log;
  testsupport::TempFolder folder{"redoubt-pictures"};
  // Initialized from folder, which must therefore be declared before it.
  std::filesystem::path folder_ = folder.path();
};

TEST_F(PictureSetTest, LoadsEveryDescriptionByNameAndLeavesOutAFaultyOne) {
  Write("medkit.json", R"({"size": [64, 64]})");
  Write("badge.json", R"({"size": [32, 16], "shapes": [{"circle": [16, 8, 6]}]})");
  Write("broken.json", R"({"size": [32]})");
  Write("notes.txt", "not a picture");
  const PictureSet set = PictureSet::Load(folder_);
  ASSERT_EQ(set.pictures().size(), 2u);
  // The order is by name: badge comes first although medkit was written before it.
  EXPECT_EQ(set.pictures()[0].name, "badge");
  EXPECT_EQ(set.pictures()[1].name, "medkit");
  ASSERT_NE(set.Find("badge"), nullptr);
  EXPECT_EQ(set.Find("badge")->width, 32);
  EXPECT_EQ(set.Find("broken"), nullptr);
  // One line in total, so notes.txt is passed over silently while broken.json is reported.
  EXPECT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(log.Count("broken.json left out: expected \"size\" to be a list of 2 numbers"), 1);
}

TEST_F(PictureSetTest, EveryPictureOfTheGamesContentLoads) {
  const std::filesystem::path pictures = std::filesystem::path(REDOUBT_CONTENT_DIR) / "pictures";
  const PictureSet set = PictureSet::Load(pictures);
  // The message is only evaluated on failure, when there is a line for front() to return.
  EXPECT_TRUE(log.Lines().empty()) << log.Lines().front();
  std::size_t descriptions = 0;
  // Counts the .json files independently of Load, each comparison adding 0 or 1, so the test needs
  // no change when a picture is added.
  for (const auto& entry : std::filesystem::directory_iterator(pictures)) descriptions += entry.path().extension() == ".json";
  EXPECT_EQ(set.pictures().size(), descriptions);
  EXPECT_NE(set.Find("scope_cross"), nullptr);
}

TEST_F(PictureSetTest, AMissingFolderGivesNoPicturesAndOneLine) {
  // Load must return an empty set here, so a caller can go on without pictures.
  const PictureSet set = PictureSet::Load(folder_ / "absent");
  EXPECT_TRUE(set.pictures().empty());
  EXPECT_EQ(log.Count("pictures folder"), 1);
}

TEST_F(PictureSetTest, PicturesTheCatalogueLacksBecomeSpritesOfTheirSize) {
  Write("medkit.json", R"({"size": [64, 48]})");
  Write("button.json", R"({"size": [280, 80]})");
  engine::SpriteCatalog catalog;
  catalog.Add("button", {300, 90});
  // The result counts the sprites added: medkit is new, while button is already in the catalogue
  // and keeps 300x90 instead of taking the picture's 280x80.
  EXPECT_EQ(PictureSet::Load(folder_).AddSprites(catalog), 1);
  ASSERT_NE(catalog.Find("medkit"), nullptr);
  EXPECT_EQ(catalog.Find("medkit")->nativeSize, engine::Vector2(64, 48));
  EXPECT_EQ(catalog.Find("button")->nativeSize, engine::Vector2(300, 90)) << "the catalogue's own entry stays";
  EXPECT_TRUE(log.Lines().empty());
}

}  // namespace
}  // namespace sdl
