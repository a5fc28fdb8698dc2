/*
 * Drives the motors of a player and an enemy through death, healing, grenades, hits and reloading,
 * and checks what reaches the rest of the game: mission counts, spawners, stored items, sounds and
 * on-screen displays. Each scene is a fresh SoldierWorld. Most tests step one frame first so that
 * the characters have started, then act through the health component, a motor call or a message
 * sent by name. Some effects are checked at once and others only after more frames, so the place
 * of each step matters. Counts are read both from GameManager and from the preference store, which
 * must agree.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/loading/ContentLibrary.h"
#include "engine/loading/SceneManager.h"
#include "engine/media/AudioOutput.h"
#include "engine/rendering/Canvas.h"
#include "engine/ui/Text.h"
#include "framework/Gun.h"
#include "game/GameComponents.h"
#include "game/combat/FloatingText.h"
#include "game/combat/FloatingTextController.h"
#include "game/progress/Keys.h"
#include "tests/game/player/SoldierWorld.h"

namespace game {
namespace {

using testing::MissionMode;
using testing::SoldierWorld;

// Reads the scene's own store. Some tests expect 0 here for a count they never wrote, meaning that
// nothing was recorded.
int StoredInt(SoldierWorld& scene, std::string_view key) { return scene.world.prefs().GetInt(key); }

// The hit of 5000 is far above the player's full 1000, so it kills outright. Five dead frames must
// give one failure report but a scope-off call on nearly each of them: the first is a single
// event, the second is repeated while dead.
TEST(SoldierMotorTest, ThePlayersDeathFailsTheMissionOnceAndTheScopeGoesOffWhileDead) {
  SoldierWorld scene;
  scene.Frames(1);
  scene.playerHealth->OnHit(SoldierWorld::Hit(5000));
  scene.Frames(5);
  EXPECT_TRUE(GameManager::Instance().Failed);
  EXPECT_EQ(scene.results->onDead, 1);
  EXPECT_GE(scene.playerCalls->scopeOffs, 4) << "every dead frame";
  EXPECT_EQ(GameManager::Instance().TotalEnemyKilled, 0) << "the player's death is no kill";
  scene.StepSeconds(3);
  // Three seconds is longer than the two after which a dead enemy is removed, so this would catch
  // the player going the same way.
  EXPECT_NE(scene.world.Find("Player"), nullptr) << "the player stays for the result screen";
}

// The throw must happen once although the motor keeps running while dead: an impulse of 100 on
// mass 1 gives a speed of 100, and one on each of two dead frames would already give 200.
TEST(SoldierMotorTest, TheDieEffectThrowsThePlayerBackOnceAndStopsTheBodyASecondLater) {
  SoldierWorld scene;
  scene.Frames(1);
  scene.playerHealth->Kill();
  scene.Frames(3);
  ASSERT_TRUE(scene.player->DIED);
  const engine::Rigidbody* body = scene.player->gameObject().GetComponent<engine::Rigidbody>();
  EXPECT_NEAR(body->velocity().z, -100, 1e-3) << "one impulse of 100 on a body of mass 1, not one per dead frame";
  scene.StepSeconds(1.2);
  EXPECT_NEAR(body->velocity().z, 0, 1e-3);
  // The delayed stop must also have ended its routine, leaving nothing running on the motor.
  EXPECT_EQ(scene.world.routines().CountRunning(*scene.player), 0);
}

// Several frames pass after the death before anything is counted, so a count, report or sound
// repeated on each dead frame would show up as more than 1.
TEST(SoldierMotorTest, AnEnemysDeathIsCountedOnceHeardReportedAndItGoesTwoSecondsLater) {
  SoldierWorld scene;
  scene.Frames(1);
  scene.enemyHealth->OnHit(SoldierWorld::Hit(500));
  scene.Frames(3);
  EXPECT_EQ(GameManager::Instance().TotalEnemyKilled, 1);
  EXPECT_EQ(scene.spawner1->killReports, 1);
  int dieSounds = 0;
  for (const auto& played : scene.world.Subsystem<engine::AudioOutput>().played()) dieSounds += played.clip == "die" ? 1 : 0;
  EXPECT_EQ(dieSounds, 1);
  EXPECT_FALSE(GameManager::Instance().Failed);
  // Together with the three frames above, the two waits bracket the removal: the enemy is still
  // there shortly before 2 s and gone shortly after.
  scene.StepSeconds(1.8);
  EXPECT_NE(scene.world.Find("Enemy"), nullptr);
  scene.StepSeconds(0.3);
  EXPECT_EQ(scene.world.Find("Enemy"), nullptr);
  EXPECT_EQ(GameManager::Instance().TotalEnemyKilled, 1);
}

// Death empties the health and is counted as a kill. InstantKill is a message to the enemy's
// object that reports to the spawner without counting a kill.
enum class End { Death, InstantKill };

// The two flags choose which spawners the scene holds, and the report counts say which of them
// must hear of the end. A null logLine means that no missing-spawner message may be logged.
struct SpawnerCase {
  const char* label;
  MissionMode mode;
  End end;
  bool withSpawner;
  bool withSpawner1;
  int spawnerReports;
  int spawner1Reports;
  int kills;
  const char* logLine;
};

// Only endless mode reports to the spawner tagged "Spawner"; campaign and a scene in neither mode
// both use "Spawner1". When the wanted one is absent, the other must not get the report instead,
// and a death still counts as a kill.
TEST(SoldierMotorTest, AnEnemysEndIsReportedToTheSpawnerOfTheScenesModeOrLoggedWithoutOne) {
  const SpawnerCase cases[] = {
      {"endless death", MissionMode::Endless, End::Death, true, true, 1, 0, 1, nullptr},
      {"campaign death", MissionMode::Campaign, End::Death, true, true, 0, 1, 1, nullptr},
      {"death in neither mode", MissionMode::Neither, End::Death, true, true, 0, 1, 1, nullptr},
      {"endless instant kill", MissionMode::Endless, End::InstantKill, true, true, 1, 0, 0, nullptr},
      {"campaign instant kill", MissionMode::Campaign, End::InstantKill, true, true, 0, 1, 0, nullptr},
      {"campaign death without its spawner", MissionMode::Campaign, End::Death, true, false, 0, 0, 1,
       "no spawner tagged \"Spawner1\""},
      {"endless instant kill without its spawner", MissionMode::Endless, End::InstantKill, false, true, 0, 0, 0,
       "no spawner tagged \"Spawner\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    // The kill count is compared exactly in each case, so it has to start from 0 with each new
    // scene.
    SoldierWorld scene(c.mode, c.withSpawner, c.withSpawner1);
    scene.Frames(1);
    if (c.end == End::Death) {
      scene.enemyHealth->Kill();
    } else {
      ASSERT_TRUE(scene.enemy->gameObject().SendMessage("InstantKill"));
    }
    // Long enough for the instant kill's removal after 0.1 s, but far short of the 2 s a normal
    // death takes.
    scene.StepSeconds(0.2);
    // A scene built without a spawner has none to ask, so its report count is checked only when it
    // exists.
    if (scene.spawner) {
      EXPECT_EQ(scene.spawner->killReports, c.spawnerReports);
    }
    if (scene.spawner1) {
      EXPECT_EQ(scene.spawner1->killReports, c.spawner1Reports);
    }
    EXPECT_EQ(GameManager::Instance().TotalEnemyKilled, c.kills);
    EXPECT_EQ(scene.log.Count("no spawner tagged"), c.logLine ? 1 : 0);
    if (c.logLine) {
      EXPECT_TRUE(scene.log.Contains(c.logLine));
    }
    if (c.end == End::InstantKill) {
      EXPECT_EQ(scene.world.Find("Enemy"), nullptr) << "gone 0.1 s later";
    }
  }
}

// `add` is the number sent with the message: 1 asks for a heal and 0 asks to stop. `onPlayer`
// picks the character that receives it; the medkits are the player's in either case.
struct MedkitCase {
  const char* label;
  bool onPlayer;
  float health;
  int medkits;
  int add;
  float healthAfter;
  int medkitsAfter;
};

// A medkit is spent only if the receiver is the player, the request is 1, a medkit is stored and
// the health is above 0 but below full. Each case after the first breaks one of these conditions.
TEST(SoldierMotorTest, AMedkitHealsThePlayerFullyAtOnceAndOnlyWhenItHasSomethingToHeal) {
  const MedkitCase cases[] = {
      {"spent", true, 200, 3, 1, 1000, 2},
      {"at full health nothing is spent", true, 1000, 3, 1, 1000, 3},
      {"without medkits", true, 200, 0, 1, 200, 0},
      {"a request to stop spends nothing", true, 200, 3, 0, 200, 3},
      {"a dying player is not saved", true, 0, 3, 1, 0, 3},
      {"an enemy spends none of the player's", false, 50, 3, 1, 50, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    SoldierWorld scene;
    scene.world.prefs().SetInt(keys::kHalthKitCount, c.medkits);
    scene.player->Healtheffect = scene.world.CreateObject("HealEffect");
    scene.player->Healtheffect->SetActive(false);
    scene.Frames(1);
    EXPECT_EQ(scene.handler->MedKit->text(), std::to_string(c.medkits)) << "the player's start shows the count";
    framework::CharacterHealth* health = c.onPlayer ? static_cast<framework::CharacterHealth*>(scene.playerHealth)
                                                    : scene.enemyHealth;
    SoldierMotor* motor = c.onPlayer ? scene.player : scene.enemy;
    // A frame of 5 ms: the heal must not depend on the frame time.
    scene.world.Step(0.005);
    // Set after the last frame and followed at once by the message, so a health of 0 is met before
    // any frame has handled the death.
    health->SetHealth(c.health);
    ASSERT_TRUE(motor->gameObject().SendMessage("ADDHEALTH", c.add));
    // A drop in the expected count marks a heal that happened. The stored total, the mission's
    // count and the effect object must all follow it, so a refused request leaves no trace in any
    // of them.
    const bool spent = c.medkitsAfter < c.medkits;
    EXPECT_EQ(health->health(), c.healthAfter) << "whatever the frame time";
    EXPECT_EQ(StoredInt(scene, keys::kHalthKitCount), c.medkitsAfter);
    EXPECT_EQ(StoredInt(scene, keys::kHealthCountAchivement), spent ? 1 : 0);
    EXPECT_EQ(GameManager::Instance().HealthCountAchivement, spent ? 1 : 0);
    EXPECT_EQ(scene.handler->MedKit->text(), std::to_string(c.medkitsAfter));
    EXPECT_EQ(scene.player->Healtheffect->activeSelf(), spent);
    // The heal effect hides itself again within about a second.
    scene.StepSeconds(1.1);
    EXPECT_FALSE(scene.player->Healtheffect->activeSelf());
  }
}

// Taking the grenade out is the moment of payment: the store goes from 1 to 0, the usage count
// from 0 to 1, and the label follows at once. The button follows on the next frame, when the
// health component reads the store again.
TEST(SoldierMotorTest, TheGrenadeIsSpentFromTheStoreWhenTakenOutAndNeverGivenBack) {
  SoldierWorld scene;
  scene.world.prefs().SetInt(keys::kGernadesCountPlayer, 1);
  scene.playerHealth->Grenade = scene.world.CreateObject("GrenadeButton")->AddComponent<engine::Button>();
  scene.Frames(1);
  ASSERT_TRUE(scene.playerHealth->Grenade->interactable());
  ASSERT_TRUE(scene.player->TakeOutGrenade());
  EXPECT_EQ(StoredInt(scene, keys::kGernadesCountPlayer), 0);
  EXPECT_EQ(StoredInt(scene, keys::kGrenadeCountAchivement), 1);
  EXPECT_EQ(GameManager::Instance().GrenadeCountAchivement, 1);
  EXPECT_EQ(scene.handler->Grenades->text(), "0");
  scene.Frames(1);
  EXPECT_FALSE(scene.playerHealth->Grenade->interactable());

  scene.player->CancelGrenade();
  EXPECT_EQ(StoredInt(scene, keys::kGernadesCountPlayer), 0) << "cancelling gives nothing back";
  // With the store at 0 the take-out is refused before it changes anything: no grenade state, no
  // second usage count and no negative stock.
  EXPECT_FALSE(scene.player->TakeOutGrenade()) << "none left";
  EXPECT_EQ(scene.player->grenadeState(), framework::GrenadeState::None);
  EXPECT_EQ(StoredInt(scene, keys::kGrenadeCountAchivement), 1);
  EXPECT_EQ(StoredInt(scene, keys::kGernadesCountPlayer), 0);
}

// The throw needs its steps in order: aim, take out, make ready, throw. A second sound is then
// played through the sound manager, and its pitch of 1 shows that the 2 applied to the throw
// alone.
TEST(SoldierMotorTest, AThrowIsHeardAtPitchTwoAndLeavesTheSoundManagersPitchAlone) {
  SoldierWorld scene;
  scene.world.prefs().SetInt(keys::kGernadesCountPlayer, 5);
  scene.Frames(1);
  scene.player->AimAt({0, 0, 0});
  ASSERT_TRUE(scene.player->TakeOutGrenade());
  ASSERT_TRUE(scene.player->ReadyGrenade());
  ASSERT_NE(scene.player->ThrowGrenade(), nullptr);
  scene.sound->PlaySound({"after", 1});
  const auto& played = scene.world.Subsystem<engine::AudioOutput>().played();
  ASSERT_EQ(played.size(), 2u);
  EXPECT_EQ(played[0].clip, "grenade_throw");
  EXPECT_FLOAT_EQ(played[0].pitch, 2);
  EXPECT_FLOAT_EQ(played[1].pitch, 1);
  EXPECT_EQ(StoredInt(scene, keys::kGernadesCountPlayer), 4) << "spent at the take-out only";
}

// The store holds 5 while the enemy's own count is 0, so a motor that looked in the store would
// wrongly let the enemy throw. Giving the enemy one of its own allows the take-out and leaves the
// player's 5 and the usage count untouched.
TEST(SoldierMotorTest, AnEnemyThrowsFromItsOwnCountNotFromThePlayersStore) {
  SoldierWorld scene;
  scene.world.prefs().SetInt(keys::kGernadesCountPlayer, 5);
  scene.enemy->SetGrenadeTemplate(SoldierWorld::GrenadeTemplate());
  scene.Frames(1);
  EXPECT_FALSE(scene.enemy->TakeOutGrenade()) << "its own count is 0";
  scene.enemy->grenades = 1;
  EXPECT_TRUE(scene.enemy->TakeOutGrenade());
  EXPECT_EQ(StoredInt(scene, keys::kGernadesCountPlayer), 5);
  EXPECT_EQ(StoredInt(scene, keys::kGrenadeCountAchivement), 0);
}

// `attackerOffset` is added to the player's position to place the shooter, and `roll` is the
// arrow's expected angle about z in degrees.
struct IndicatorCase {
  const char* label;
  MissionMode mode;
  engine::Vector3 attackerOffset;
  float roll;
};

// The angle is measured on the ground plane, clockwise from straight ahead, so the height of 3 in
// "behind" does not alter its 180. Endless flips the sign: right is 90 and becomes -90, the same
// as 270; ahead-left is -45 and becomes 45.
TEST(SoldierMotorTest, AHitFromAnAttackerTurnsTheDamageIndicatorTowardsItNegatedInEndless) {
  const IndicatorCase cases[] = {
      {"to the right", MissionMode::Campaign, {10, 0, 0}, 90},
      {"behind", MissionMode::Campaign, {0, 3, -10}, 180},
      {"to the right in endless", MissionMode::Endless, {10, 0, 0}, 270},
      {"ahead-left in endless", MissionMode::Endless, {-10, 0, 10}, 45},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    SoldierWorld scene(c.mode);
    scene.player->DamageIndicator = scene.world.CreateObject("Arrow");
    scene.player->DamageIndicator2 = scene.world.CreateObject("Flash");
    scene.player->DamageIndicator->SetActive(false);
    scene.player->DamageIndicator2->SetActive(false);
    engine::GameObject* shooter = scene.world.CreateObject("Shooter");
    shooter->transform().SetPosition(scene.player->transform().position() + c.attackerOffset);
    scene.Frames(1);
    scene.playerHealth->OnHit(SoldierWorld::Hit(10));
    EXPECT_FALSE(scene.player->DamageIndicator->activeSelf()) << "a hit without an attacker points nowhere";
    scene.playerHealth->OnHit(SoldierWorld::Hit(10, shooter));
    EXPECT_TRUE(scene.player->DamageIndicator->activeSelf());
    EXPECT_TRUE(scene.player->DamageIndicator2->activeSelf());
    const float roll = scene.player->DamageIndicator->transform().localEulerAngles().z;
    // Compares modulo a full turn, so -90 and 270 count as equal: their difference of -360 leaves
    // a remainder of 0.
    EXPECT_NEAR(std::remainder(roll - c.roll, 360.0f), 0, 0.01);
  }
}

// The popup shows the health that is left, not the damage dealt: 10.4 less 10 leaves 0.4, which
// the bar keeps as a fraction and the text prints as the whole number "-0".
TEST(SoldierMotorTest, AnEnemyThatSurvivesAHitShowsItsWholeHealthOnItsBarAndAsFloatingText) {
  SoldierWorld scene;
  // The popup is built from the game's content, so the component types are registered and the
  // scene manager configured before the floating text is initialized.
  engine::ContentLibrary content{REDOUBT_CONTENT_DIR};
  RegisterGameComponents(content.components());
  scene.world.Subsystem<engine::SceneManager>().Configure(content, {});
  engine::GameObject* canvas = scene.world.CreateObject(std::string(FloatingTextController::kCanvasName));
  canvas->AddComponent<engine::Canvas>();
  // As the next character to wake would.
  FloatingTextController::Initialize(scene.world);
  EXPECT_EQ(scene.enemy->HealthSlider->value(), 100) << "the bar is set when the enemy wakes";
  scene.enemyHealth->SetHealth(10.4f);
  scene.Frames(1);
  scene.enemyHealth->OnHit(SoldierWorld::Hit(10));
  EXPECT_NEAR(scene.enemy->HealthSlider->value(), 0.4f, 1e-4);
  ASSERT_EQ(canvas->children().size(), 1u);
  const FloatingText* popup = canvas->children().front()->GetComponent<FloatingText>();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->damageText()->text(), "-0");

  // Gives the first popup time to vanish, so that an empty canvas below proves the killing hit
  // added none.
  scene.StepSeconds(1);
  scene.enemyHealth->OnHit(SoldierWorld::Hit(10));
  scene.Frames(1);
  EXPECT_TRUE(canvas->children().empty()) << "a killing hit shows no text";
  // The hit of 10 takes more than the 0.4 left, and the bar stops at 0.
  EXPECT_EQ(scene.enemy->HealthSlider->value(), 0);
}

TEST(SoldierMotorTest, TheCrosshairShowsAndHidesAnEnemysStatus) {
  SoldierWorld scene;
  scene.Frames(1);
  // Hiding comes both first and last, so the final pass checks that a status already shown is
  // taken back.
  for (int show : {0, 1, 0}) {
    SCOPED_TRACE(show);
    ASSERT_TRUE(scene.enemy->gameObject().SendMessage("ShowEnemyStats", show));
    EXPECT_EQ(scene.enemy->Can->activeSelf(), show != 0);
    EXPECT_EQ(scene.enemy->Icon->activeSelf(), show != 0);
    EXPECT_EQ(scene.enemy->HealthSlider->gameObject().activeSelf(), show != 0);
  }
}

// The reload ring belongs to the one shared handler, so an enemy's reload must leave both its fill
// flag and its object off.
TEST(SoldierMotorTest, ThePlayersReloadRequestShowsTheReloadRingAnEnemysDoesNot) {
  for (bool onPlayer : {false, true}) {
    SCOPED_TRACE(onPlayer ? "player" : "enemy");
    SoldierWorld scene;
    SoldierMotor* motor = onPlayer ? scene.player : scene.enemy;
    framework::Gun* gun = scene.world.CreateObject("Rifle", &motor->gameObject())->AddComponent<framework::Gun>();
    motor->SetWeapons({gun});
    // Slots count from 1, so this equips the only gun in the list.
    motor->EquipSlot(1);
    scene.Frames(1);
    motor->Reload();
    EXPECT_EQ(scene.handler->Fill, onPlayer);
    EXPECT_EQ(scene.handler->Reloading->activeSelf(), onPlayer);
  }
}

}  // namespace
}  // namespace game
