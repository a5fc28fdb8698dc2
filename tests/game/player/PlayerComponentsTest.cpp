/*
 * Builds a small wave-mode level from scene text, puts a copy of it into a world and checks that
 * the player, guns, crosshair and mission controller arrive wired together. Component types are
 * registered first, then the text is built into a root object, the root is instantiated, and one
 * frame is stepped before anything is read. The checks move from values the text sets directly to
 * results of the mission's start, and finish with the log, which must hold no complaint about the
 * player's input.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/World.h"
#include "engine/loading/ContentLibrary.h"
#include "engine/platform/Log.h"
#include "engine/scenes/ComponentRegistry.h"
#include "framework/CharacterMotor.h"
#include "game/GameComponents.h"
#include "game/menu/GunInfo.h"
#include "game/mission/GamePlayHandler.h"
#include "game/player/EnemyHighlight.h"
#include "game/player/SoldierController.h"
#include "game/player/SoldierCrosshair.h"
#include "game/player/SoldierGun.h"
#include "game/player/SoldierInput.h"
#include "tests/game/progress/FreshGameManager.h"
#include "tests/support/SceneText.h"
#include "tests/support/TempFolder.h"

namespace game {
namespace {

// A wave-mode level as a scene file writes it: the mission controller, the player with two guns
// and the game's input and controller, the main camera with the crosshair below it, two gun
// buttons and highlights, and an enemy with its highlight.
constexpr const char* kLevel = R"({"objects": [{"name": "Level", "children": [
  {"name": "GamePlay", "components": [{"type": "GamePlayHandler", "Player": "#Level/Player", "Endless": true}]},
  {"name": "Player", "tag": "Player", "components": [
    {"type": "CharacterHealth"},
    {"type": "CharacterMotor", "weapons": ["#Level/Player/Rifle", "#Level/Player/Sniper"]},
    {"type": "SoldierInput", "No": 1, "GunsImages": ["#Level/Buttons/Rifle", "#Level/Buttons/Sniper"],
     "GunsImagesLockedd": ["#Level/Highlights/Rifle", "#Level/Highlights/Sniper"], "ScopeBtn": "#Level/ScopeBtn",
     "CH": "#Level/Camera/Canvas/Crosshair:SoldierCrosshair", "ActionCam": true},
    {"type": "SoldierController", "Sniper": "#Level/Player/Sniper"}
  ], "children": [
    {"name": "Rifle", "components": [{"type": "SoldierGun", "FLAG": 0}]},
    {"name": "Sniper", "components": [{"type": "SoldierGun", "weaponType": "Sniper"}]}
  ]},
  {"name": "Camera", "tag": "MainCamera", "components": [{"type": "Camera"}], "children": [
    {"name": "Canvas", "components": [{"type": "RectTransform"}], "children": [
      {"name": "Crosshair", "components": [{"type": "RectTransform"}, {"type": "Image"},
        {"type": "SoldierCrosshair", "input": "#Level/Player:SoldierInput", "ButtonFire": "#Level/FireButton",
         "autoShoot": 1}]}
    ]}
  ]},
  {"name": "Buttons", "children": [
    {"name": "Rifle", "components": [{"type": "GunInfo", "locked": true}, {"type": "Button"}]},
    {"name": "Sniper", "components": [{"type": "GunInfo", "locked": false}, {"type": "Button"}]}
  ]},
  {"name": "Highlights", "children": [{"name": "Rifle"}, {"name": "Sniper"}]},
  {"name": "ScopeBtn"},
  {"name": "FireButton"},
  {"name": "Enemy", "tag": "Enemy", "components": [{"type": "EnemyHighlight", "outline": "#Level/Enemy/Outline", "enabled": false}],
   "children": [{"name": "Outline"}]}
]}]})";

class PlayerComponentsTest : public ::testing::Test {
 protected:
  // Scene text names its components by type, so the types have to be registered before any text is
  // built.
  PlayerComponentsTest() { RegisterGameComponents(content.components()); }

  // Construction follows this order and later members lean on earlier ones: the library takes the
  // folder's path and the progress object takes the world. Destruction runs in reverse, so the
  // world is gone before the library and the folder are.
  engine::LogCapture log;
  testsupport::TempFolder folder{"player-components"};
  engine::ContentLibrary content{folder.path()};
  engine::World world;
  testing::FreshGameManager fresh{world};
};

// The level loads with every field of the player's rules, and the mission's start sets the
// weapons up through the player's input and finds the crosshair below the main camera.
TEST_F(PlayerComponentsTest, ALevelFileSetsThePlayersRulesAndTheMissionStartReachesThem) {
  std::string error;
  // The root built here stands apart from the world. Play runs on the copy made from it, which is
  // why the checks look objects up through the world and not through `level`.
  const std::shared_ptr<engine::GameObject> level = testsupport::BuildFirstRoot(content, kLevel, error);
  ASSERT_NE(level, nullptr) << error;
  engine::GameObject* copy = world.Instantiate(*level);
  ASSERT_NE(copy, nullptr);
  // A single frame has to be enough for the mission's start to reach the weapons and the
  // crosshair; the checks below read its results without stepping again.
  world.Step(1.0 / 60);

  engine::GameObject* player = world.Find("Level/Player");
  ASSERT_NE(player, nullptr);
  const SoldierInput* input = player->GetComponent<SoldierInput>();
  ASSERT_NE(input, nullptr);
  EXPECT_EQ(input->No, 1);
  EXPECT_TRUE(input->ActionCam);
  ASSERT_EQ(input->GunsImages.size(), 2u);
  // The first entry must lead to the Rifle button, the one the text marks as locked, so this
  // covers both the reference and the order of the list.
  EXPECT_TRUE(input->GunsImages[0]->GetComponent<GunInfo>()->locked);
  EXPECT_EQ(player->GetComponent<SoldierController>()->Sniper.get(), world.Find("Level/Player/Sniper"));

  const auto* crosshair = world.Find("Level/Camera/Canvas/Crosshair")->GetComponent<SoldierCrosshair>();
  EXPECT_EQ(input->CH.get(), crosshair);
  EXPECT_EQ(crosshair->autoShoot, 1);
  const GamePlayHandler* handler = world.Find("Level/GamePlay")->GetComponent<GamePlayHandler>();
  // The text gives the controller just `Player` and `Endless`, so a match here comes from the
  // controller's own search and not from a loaded field.
  EXPECT_EQ(handler->crosshair().get(), crosshair) << "the crosshair of the main camera";

  // The wave mode sets the weapons up at its start: the first assault rifle, highlighted.
  EXPECT_EQ(player->GetComponent<framework::CharacterMotor>()->equippedSlot(), 1);
  EXPECT_TRUE(world.Find("Level/Highlights/Rifle")->activeSelf());
  // A lookup through the world passes over inactive objects, so null is how a hidden one shows up
  // here.
  EXPECT_EQ(world.Find("Level/Highlights/Sniper"), nullptr) << "hidden";
  EXPECT_EQ(world.Find("Level/ScopeBtn"), nullptr) << "hidden";
  // The outline is reached from its active parent instead, because `FindChild` also returns
  // inactive children and their state can then be read.
  EXPECT_FALSE(world.Find("Level/Enemy")->FindChild("Outline")->activeSelf()) << "a highlight that starts disabled hides its outline";
  EXPECT_EQ(log.Count("updateWeapons"), 0) << "the set-up found its receiver";
  EXPECT_EQ(log.Count("SoldierInput"), 0);
}

}  // namespace
}  // namespace game
