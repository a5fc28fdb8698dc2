/*
 * Builds objects from scene text and checks that the values written there reach the framework's
 * components, or are refused with the right message. The fixture writes two small templates into a
 * temporary folder, points a content library at it and registers the component types. Build then
 * parses a text and returns its first root object, leaving the error in `last` on failure. One
 * test follows good values through to a live copy and a thrown grenade. The others pass bad
 * values: a number out of range is logged and the scene still builds, while an unknown weapon type
 * refuses the whole scene.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/EngineComponents.h"
#include "engine/core/World.h"
#include "engine/loading/ContentLibrary.h"
#include "engine/math/Quaternion.h"
#include "engine/platform/Log.h"
#include "engine/scenes/ComponentRegistry.h"
#include "framework/BodyPartHealth.h"
#include "framework/CharacterHealth.h"
#include "framework/CharacterMotor.h"
#include "framework/FrameworkComponents.h"
#include "framework/Grenade.h"
#include "framework/Gun.h"
#include "framework/ShortLivedEffect.h"
#include "tests/support/SceneText.h"
#include "tests/support/TempFolder.h"

namespace framework {
namespace {

// The members depend on their order: the path comes from the temporary folder, and the library is
// opened on that path. Reordering the declarations would initialise one from another that does not
// exist yet.
class FrameworkFieldsTest : public ::testing::Test {
 protected:
  FrameworkFieldsTest() {
    std::filesystem::create_directories(root / "templates");
    // The stream is a temporary, so it is flushed and closed at the end of the statement. The file
    // is therefore complete before a scene refers to it.
    std::ofstream(root / "templates" / "grenade.json")
        << R"({"name": "Grenade", "components": [{"type": "Rigidbody"}, {"type": "Grenade", "fuse": 2.5, "radius": 6, "damage": 80, "reactionDelay": 0.25,
                              "targetMask": ["Enemy"], "explosionTemplate": "template:flash"}]})";
    // The grenade names this template as its explosion, so a scene that uses the grenade needs
    // both files.
    std::ofstream(root / "templates" / "flash.json") << R"({"name": "Flash", "components": [{"type": "ShortLivedEffect"}]})";
    engine::RegisterEngineComponents(content.components());
    RegisterFrameworkComponents(content.components());
  }

  // The first root object, or null with the scene error in `last`.
  std::shared_ptr<engine::GameObject> Build(const std::string& text) { return testsupport::BuildFirstRoot(content, text, last); }

  testsupport::TempFolder folder{"framework-fields"};
  std::filesystem::path root = folder.path();
  engine::ContentLibrary content{root};
  // Overwritten by Build and used as the failure message in the assertions.
  std::string last;
};

TEST_F(FrameworkFieldsTest, SceneFilesSetEveryFrameworkField) {
  const auto built = Build(R"({"objects": [{"name": "Soldier", "components": [
    {"type": "CharacterHealth", "maxHealth": 150, "health": 120, "regeneration": 2},
    {"type": "CharacterMotor", "moveSpeed": 5, "crouchSpeedScale": 0.4, "aimHeight": 1.6,
     "weapons": ["#Soldier/Sniper"], "grenades": 3, "grenadeTemplate": "template:grenade",
     "throwImpulse": 7, "handOffset": 0.9, "deathImpulse": 3, "worldMask": ["Default"],
     "groundCheckDistance": 0.3, "fallAcceleration": 9.81, "rollDistance": 2.5, "rollDuration": 0.4,
     "climbReach": 1.2, "climbKneeHeight": 0.4, "climbHeadHeight": 1.7, "climbMaxDepth": 0.8,
     "climbDuration": 0.6, "doubleTapDelay": 1.4},
    {"type": "ShortLivedEffect", "lifetime": 0.7, "endScale": 4, "fade": false, "releaseWhenDone": true}
  ], "children": [
    {"name": "Head", "components": [{"type": "BodyPartHealth", "damageScale": 2.5, "isHead": true}]},
    {"name": "Sniper", "components": [{"type": "Gun", "weaponType": "Sniper", "damage": 90, "fireRate": 0.8,
      "magazineSize": 5, "reloadTime": 3, "spread": 0.5, "range": 300, "zoom": 4, "scopePicture": "scope_cross",
      "hitMask": ["Default", "Enemy"]}]}
  ]}]})");
  ASSERT_TRUE(built) << last;
  engine::World world;
  // The checks run on the instantiated copy and not on the prototype, so references between its
  // parts, such as the head's character or the motor's weapon, must point into the copy.
  engine::GameObject* soldier = world.Instantiate(*built, {}, engine::Quaternion::Identity());
  const CharacterHealth& health = *soldier->GetComponent<CharacterHealth>();
  EXPECT_EQ(health.maxHealth(), 150);
  // Health is set apart from the maximum, so 120 must not be raised to 150 on waking.
  EXPECT_EQ(health.health(), 120);
  EXPECT_EQ(health.regeneration, 2);
  const BodyPartHealth& head = *soldier->FindChild("Head")->GetComponent<BodyPartHealth>();
  EXPECT_EQ(head.damageScale, 2.5f);
  EXPECT_TRUE(head.isHead());
  EXPECT_EQ(head.character(), &health);
  const Gun& gun = *soldier->FindChild("Sniper")->GetComponent<Gun>();
  EXPECT_TRUE(gun.isSniper());
  EXPECT_EQ(gun.damage, 90);
  EXPECT_EQ(gun.fireRate, 0.8f);
  EXPECT_EQ(gun.magazineSize(), 5);
  // The scene gives no ammo count: a gun starts with a full magazine, here 5.
  EXPECT_EQ(gun.ammo(), 5);
  EXPECT_EQ(gun.reloadTime, 3);
  EXPECT_EQ(gun.spread, 0.5f);
  EXPECT_EQ(gun.range(), 300);
  EXPECT_EQ(gun.zoom, 4);
  EXPECT_EQ(gun.scopePicture(), "scope_cross");
  // A mask holds one bit for each layer. Default is bit 0 (0x1) and Enemy is bit 8 (0x100), so the
  // two together make 0x101.
  EXPECT_EQ(gun.hitMask(), engine::LayerMask(0x101u));
  CharacterMotor& motor = *soldier->GetComponent<CharacterMotor>();
  EXPECT_EQ(motor.moveSpeed, 5);
  EXPECT_EQ(motor.aimHeight, 1.6f);
  EXPECT_EQ(motor.grenades, 3);
  EXPECT_EQ(motor.worldMask(), engine::LayerMask(1u));
  EXPECT_EQ(motor.doubleTapDelay, 1.4f);
  const ShortLivedEffect& effect = *soldier->GetComponent<ShortLivedEffect>();
  EXPECT_EQ(effect.lifetime, 0.7f);
  EXPECT_EQ(effect.endScale, 4);
  ASSERT_EQ(motor.weaponCount(), 1);
  // Slots count from 1, and this is the single weapon the scene lists.
  motor.EquipSlot(1);
  EXPECT_EQ(motor.equippedGun(), &gun) << "the copy's inventory holds the copy's gun";

  // Gives the throw a target, a point 10 m ahead at the aim height of 1.6. The grenade then has to
  // be taken out and readied before it can be thrown, and each step reports whether it worked.
  motor.AimAt({0, 1.6f, 10});
  ASSERT_TRUE(motor.TakeOutGrenade());
  ASSERT_TRUE(motor.ReadyGrenade());
  const Grenade* grenade = motor.ThrowGrenade();
  ASSERT_NE(grenade, nullptr);
  // The values from here on come from the grenade template's file and not from the scene text, so
  // they show that the motor's template reference was resolved and its fields copied to the thrown
  // grenade.
  EXPECT_EQ(grenade->fuse, 2.5f);
  EXPECT_EQ(grenade->radius, 6);
  EXPECT_EQ(grenade->damage, 80);
  EXPECT_EQ(grenade->reactionDelay(), 0.25f);
  EXPECT_EQ(grenade->targetMask(), engine::LayerMask(0x100u));
  // The file says "template:flash"; the reference keeps the bare name without the prefix.
  EXPECT_EQ(grenade->explosionTemplate().name, "flash");
}

TEST_F(FrameworkFieldsTest, ASceneValueThatBreaksAFieldsRuleIsRefusedWithItsLine) {
  // `value` is pasted into the JSON as it stands, so numbers are written without quotes. `line` is
  // the complete log line expected, which names the component, the field, the refused value and
  // the rule.
  struct Case {
    const char* type;
    const char* field;
    const char* value;
    const char* line;
  };
  // Limits that exclude zero are mostly tried with 0 itself, those that allow it with a negative
  // number, and ranges with a value beyond one end, such as 91 for 0..90. Whole-number fields
  // print as they are, the others with six decimals.
  const Case cases[] = {
      {"EnemyFire", "burstShots", "0", "EnemyFire burstShots 0 refused: it must be 1 or more"},
      {"EnemyFire", "burstPause", "-1", "EnemyFire burstPause -1.000000 refused: it must be 0 or more"},
      {"EnemyFire", "aimError", "-0.5", "EnemyFire aimError -0.500000 refused: it must be 0 or more"},
      {"Grenade", "fuse", "-1", "Grenade fuse -1.000000 refused: it must be 0 or more"},
      {"Grenade", "radius", "0", "Grenade radius 0.000000 refused: it must be above 0"},
      {"Grenade", "damage", "-5", "Grenade damage -5.000000 refused: it must be 0 or more"},
      {"ShortLivedEffect", "lifetime", "0", "ShortLivedEffect lifetime 0.000000 refused: it must be above 0"},
      {"ShortLivedEffect", "endScale", "-1", "ShortLivedEffect endScale -1.000000 refused: it must be 0 or more"},
      {"CharacterMotor", "moveSpeed", "-4", "CharacterMotor moveSpeed -4.000000 refused: it must be 0 or more"},
      {"CharacterMotor", "grenades", "-1", "CharacterMotor grenades -1 refused: it must be 0 or more"},
      {"CharacterMotor", "fallAcceleration", "-9.81",
       "CharacterMotor fallAcceleration -9.810000 refused: it must be 0 or more"},
      {"CharacterMotor", "rollDistance", "-3", "CharacterMotor rollDistance -3.000000 refused: it must be 0 or more"},
      {"CharacterMotor", "rollDuration", "0", "CharacterMotor rollDuration 0.000000 refused: it must be above 0"},
      {"CharacterMotor", "doubleTapDelay", "-1",
       "CharacterMotor doubleTapDelay -1.000000 refused: it must be 0 or more"},
      {"Crosshair", "aspect", "0", "Crosshair aspect 0.000000 refused: it must be finite and above 0"},
      {"CharacterController", "zoomSpeed", "-2",
       "CharacterController zoomSpeed -2.000000 refused: it must be finite and above 0"},
      {"PlayerInput", "aimRange", "-1", "PlayerInput aimRange -1.000000 refused: it must be finite and above 0"},
      {"CharacterHealth", "regeneration", "-1", "CharacterHealth regeneration -1.000000 refused: it must be 0 or more"},
      {"FightBrain", "sightRange", "-1", "FightBrain sightRange -1.000000 refused: it must be 0 or more"},
      {"FightBrain", "takeCoverChance", "1.5", "FightBrain takeCoverChance 1.500000 refused: it must be within 0..1"},
      {"FightBrain", "investigateAfter", "-1", "FightBrain investigateAfter -1.000000 refused: it must be 0 or more"},
      {"FightBrain", "grenadeInterval", "-1", "FightBrain grenadeInterval -1.000000 refused: it must be 0 or more"},
      {"FightBrain", "grenadeChance", "-0.5", "FightBrain grenadeChance -0.500000 refused: it must be within 0..1"},
      {"FightBrain", "coverHideTime", "-1", "FightBrain coverHideTime -1.000000 refused: it must be 0 or more"},
      {"FightBrain", "fleeHealth", "2", "FightBrain fleeHealth 2.000000 refused: it must be within 0..1"},
      {"Gun", "damage", "-1", "Gun damage -1.000000 refused: it must be 0 or more"},
      {"Gun", "fireRate", "0", "Gun fireRate 0.000000 refused: it must be above 0"},
      {"Gun", "reloadTime", "-1", "Gun reloadTime -1.000000 refused: it must be 0 or more"},
      {"Gun", "spread", "91", "Gun spread 91.000000 refused: it must be within 0..90"},
      {"Gun", "zoom", "0", "Gun zoom 0.000000 refused: it must be above 0"},
      {"BodyPartHealth", "damageScale", "-2", "BodyPartHealth damageScale -2.000000 refused: it must be 0 or more"},
      {"CharacterMovement", "arrivalDistance", "-1",
       "CharacterMovement arrivalDistance -1.000000 refused: it must be 0 or more"},
  };
  engine::LogCapture log;
  for (const Case& c : cases) {
    // Cleared for each case, because the comparison below covers the whole log and lines from the
    // previous case would make it fail.
    log.Clear();
    // For the spread case this gives {"type": "Gun", "spread": 91}.
    const std::string component = std::string(R"({"type": ")") + c.type + R"(", ")" + c.field + "\": " + c.value + "}";
    // The build must succeed: a refused number costs the scene a log line, not the object.
    EXPECT_TRUE(Build(R"({"objects": [{"name": "Refused", "components": [)" + component + "]}]}"))
        << c.field << ": " << last;
    // Comparing with a one-element list demands exactly this line, so a second message or a
    // repeated refusal fails as well.
    EXPECT_EQ(log.Lines(), std::vector<std::string>{c.line}) << c.type << " " << c.field;
  }
}

TEST_F(FrameworkFieldsTest, AnUnknownWeaponTypeRefusesTheScene) {
  engine::LogCapture log;
  // Unlike a number out of range, a name that matches no weapon type makes the build return null.
  // The reason is then in `last`, which must name the field and list the accepted types.
  EXPECT_FALSE(Build(R"({"objects": [{"name": "Rifle", "components": [{"type": "Gun", "weaponType": "Laser"}]}]})"));
  EXPECT_NE(last.find("weaponType"), std::string::npos) << last;
  EXPECT_NE(last.find("Regular, Sniper"), std::string::npos) << last;
}

}  // namespace
}  // namespace framework
