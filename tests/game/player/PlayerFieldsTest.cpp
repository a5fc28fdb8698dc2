/*
 * Loads one soldier from scene text, copies it into a world and checks that plain values survive
 * the copy and that references lead to the copy's own children. No frame is stepped, so whatever
 * is checked was already in place when `Instantiate` returned.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/World.h"
#include "engine/loading/ContentLibrary.h"
#include "engine/math/Quaternion.h"
#include "engine/scenes/ComponentRegistry.h"
#include "game/GameComponents.h"
#include "game/player/SoldierBodyPart.h"
#include "game/player/SoldierHealth.h"
#include "game/player/SoldierMotor.h"
#include "tests/game/progress/FreshGameManager.h"
#include "tests/support/SceneText.h"
#include "tests/support/TempFolder.h"

namespace game {
namespace {

TEST(PlayerFieldsTest, SceneFilesSetTheSoldiersFieldsAndACopyKeepsItsOwnWidgets) {
  testsupport::TempFolder folder{"player-fields"};
  engine::ContentLibrary content{folder.path()};
  RegisterGameComponents(content.components());
  std::string error;
  // Several fields share one target on purpose: `AddHealth` and `Grenade` both name the button,
  // and five fields name `Can`. A suffix such as ":Slider" picks a component on the object, while
  // a path without one refers to the object itself.
  const auto built = testsupport::BuildFirstRoot(content, R"({"objects": [{"name": "Soldier", "tag": "Enemy", "components": [
    {"type": "SoldierHealth", "maxHealth": 500, "health": 400, "IsPlayer": false, "AddHealth": "#Soldier/Button:Button",
     "Grenade": "#Soldier/Button:Button", "lowHealthText": "#Soldier/Can", "HelathIndi": "#Soldier/Can"},
    {"type": "SoldierMotor", "moveSpeed": 5, "HealthSlider": "#Soldier/Can/Bar:Slider", "Can": "#Soldier/Can",
     "Icon": "#Soldier/Can", "Healtheffect": "#Soldier/Can", "SpawnerID": 4, "CoverIndex": 2}
  ], "children": [
    {"name": "Head", "components": [{"type": "SoldierBodyPart", "damageScale": 2.5, "Head": true}]},
    {"name": "Button", "components": [{"type": "Button"}]},
    {"name": "Can", "children": [{"name": "Bar", "components": [{"type": "Slider", "maxValue": 500}]}]}
  ]}]})",
                                                   error);
  ASSERT_NE(built, nullptr) << error;

  engine::World world;
  testing::FreshGameManager fresh{world};
  // `built` stays alive beside the copy with widgets of its own, so comparing pointers against
  // children found under `copy` tells the two sets apart.
  engine::GameObject* copy = world.Instantiate(*built, {}, engine::Quaternion::Identity());
  const auto* motor = copy->GetComponent<SoldierMotor>();
  const auto* health = copy->GetComponent<SoldierHealth>();
  const auto* head = copy->FindChild("Head")->GetComponent<SoldierBodyPart>();
  ASSERT_NE(motor, nullptr);
  ASSERT_NE(health, nullptr);
  ASSERT_NE(head, nullptr);
  EXPECT_EQ(motor->moveSpeed, 5);
  EXPECT_EQ(motor->SpawnerID, 4);
  EXPECT_EQ(motor->CoverIndex, 2);
  EXPECT_EQ(motor->HealthSlider.get(), copy->FindChild("Can/Bar")->GetComponent<engine::Slider>()) << "the copy's own bar";
  // The bar's text sets a maximum of 500 and no value, so the 400 comes from the soldier's
  // `health` field.
  EXPECT_EQ(motor->HealthSlider->value(), 400) << "set when the copy woke";
  EXPECT_EQ(motor->Can.get(), copy->FindChild("Can"));
  EXPECT_EQ(health->maxHealth(), 500);
  EXPECT_EQ(health->AddHealth.get(), copy->FindChild("Button")->GetComponent<engine::Button>());
  EXPECT_EQ(health->lowHealthText.get(), copy->FindChild("Can"));
  EXPECT_TRUE(head->Head);
  // Exact comparison works because 2.5 has an exact float representation.
  EXPECT_EQ(head->damageScale, 2.5f);
  // The text gives the head no reference to its soldier; the link to the health component on the
  // parent is made by the time the copy is returned.
  EXPECT_EQ(head->character(), health);
}

}  // namespace
}  // namespace game
