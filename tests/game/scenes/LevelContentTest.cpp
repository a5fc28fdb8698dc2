/*
 * Checks the shipped levels against what the player has chosen and against the ground they are
 * fought on. Each test writes preferences or walks the build list, opens scenes through the real
 * loader, and reads textures, clips and active flags from the objects found by path. The world and
 * its preferences live for one test, so a choice stored before one level opens still holds for the
 * next.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/World.h"
#include "engine/media/AudioSource.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/rendering/ShapeRenderer.h"
#include "game/progress/GameManager.h"
#include "game/progress/Keys.h"
#include "tests/game/scenes/GameContent.h"

namespace game {
namespace {

class LevelContentTest : public testing::GameContent {
 protected:
  // The extra frame after the switch lets the scene's components start, and the outfit is read
  // only after that. A failed ASSERT leaves this helper alone; the calling test goes on.
  void Open(const std::string& scene) {
    ASSERT_TRUE(scenes.LoadScene(scene)) << scene;
    ASSERT_TRUE(StepUntilScene(scene)) << scene;
    world.Step(kFrame);
  }

  // A path that finds nothing counts as inactive, so a false result alone does not prove that the
  // object exists.
  bool Active(const std::string& path) {
    const engine::GameObject* object = world.Find(path);
    return object && object->activeSelf();
  }

  static constexpr const char* kFigure = "Mission/Player/Figure/Hips/Waist/Torso";
  // A glasses index is appended to this path: kGlasses + "2" ends in "Glasses/Glasses2".
  static constexpr const char* kGlasses = "Mission/Player/Figure/Hips/Waist/Torso/Neck/Head/Glasses/Glasses";
};

// The wardrobe's choice is worn in the mission too, as far as it is owned.
TEST_F(LevelContentTest, TheLevelsSoldierWearsTheOwnedOutfitAndGlassesChosenInTheWardrobe) {
  engine::PreferenceStore& prefs = world.prefs();
  // Outfit 0 and glasses 0 are owned, but outfit 2 is chosen without being owned, so the soldier
  // must keep "camo".
  prefs.SetInt(keys::OUTFIT(0), 1);
  prefs.SetInt(keys::Glasses(0), 1);
  prefs.SetInt(keys::kCurrentOutFit, 2);
  prefs.SetInt(keys::kCurrentGlass, 0);
  Open("Level12");
  const std::string sleeve = std::string(kFigure) + "/ShoulderL/UpperArmL";
  for (const std::string& path : {std::string(kFigure), sleeve}) {
    const auto* shape = world.Find(path)->GetComponent<engine::ShapeRenderer>();
    EXPECT_EQ(shape->drawnTexture(), "camo") << path << ": the chosen outfit is not bought yet";
  }
  EXPECT_TRUE(Active(std::string(kGlasses) + "0"));

  prefs.SetInt(keys::OUTFIT(2), 1);
  prefs.SetInt(keys::Glasses(2), 1);
  prefs.SetInt(keys::kCurrentGlass, 2);
  Open("Level23");
  for (const std::string& path : {std::string(kFigure), sleeve}) {
    EXPECT_EQ(world.Find(path)->GetComponent<engine::ShapeRenderer>()->drawnTexture(), "outfit_night") << path;
  }
  EXPECT_TRUE(Active(std::string(kGlasses) + "2"));
  EXPECT_FALSE(Active(std::string(kGlasses) + "0"));
  EXPECT_FALSE(Active(std::string(kGlasses) + "1"));
}

// Every mission plays the music of the ground it is fought on.
TEST_F(LevelContentTest, EveryMissionPlaysTheMusicOfItsSetting) {
  struct Setting {
    const char* ground;
    const char* music;
  };
  const Setting settings[] = {{"sand", "music_desert"}, {"rubble", "music_town"}, {"snow", "music_snow"}};
  int missions = 0;
  for (const std::string& scene : scenes.buildList()) {
    Open(scene);
    const engine::GameObject* music = world.Find("Mission/Sound/Music");
    // Scenes without a music object, such as the menus, are not missions.
    if (!music) continue;
    SCOPED_TRACE(scene);
    ++missions;
    const engine::GameObject* ground = world.Find("Setting/Ground/Surface");
    ASSERT_NE(ground, nullptr);
    const std::string& texture = ground->GetComponent<engine::ShapeRenderer>()->drawnTexture();
    // A ground missing from the table keeps this text, which matches no clip, so the failure names
    // the texture.
    std::string expected = "no music for ground " + texture;
    for (const Setting& setting : settings) {
      if (texture == setting.ground) expected = setting.music;
    }
    EXPECT_EQ(music->GetComponent<engine::AudioSource>()->clip().name, expected);
  }
  // Without this the test would pass if the music object's path changed and every scene were
  // skipped.
  EXPECT_GT(missions, 0);
}

}  // namespace
}  // namespace game
