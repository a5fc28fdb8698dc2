#include <gtest/gtest.h>

#include <vector>

#include "game/player/EnemyHighlight.h"
#include "tests/game/player/WeaponScene.h"

namespace game {
namespace {

using testing::StatsLog;
using testing::WeaponScene;

// An enemy soldier 10 m ahead with a highlight and a status display, a wall 30 degrees to the
// right; the player holds an assault rifle.
class SoldierCrosshairTest : public WeaponScene {
 protected:
  SoldierCrosshairTest() {
    enemy = PlaceEnemySoldier("Enemy", {0, 0, 6});
    stats = enemy->AddComponent<StatsLog>();
    engine::GameObject* outlineObject = world.CreateObject("Outline", enemy);
    outlineObject->SetActive(false);
    highlight = enemy->AddComponent<EnemyHighlight>();
    highlight->outline = outlineObject;
    highlight->SetEnabled(false);
    outline = outlineObject;
    // On the camera's ray when it looks 30 degrees right.
    PlaceWall("Wall", {5.2f, kEyeHeight, 5});
    controller->Equip(1);
  }

  engine::Color Tint() const { return crosshair->image()->color(); }

  engine::GameObject* enemy = nullptr;
  StatsLog* stats = nullptr;
  EnemyHighlight* highlight = nullptr;
  engine::GameObject* outline = nullptr;
};

struct ToggleCase {
  int before;
  int after;
  bool on;
};

TEST_F(SoldierCrosshairTest, TheAutoShootButtonTogglesBetweenOffAndOn) {
  const ToggleCase cases[] = {{0, 1, false}, {1, 2, true}, {2, 1, false}, {5, 1, false}, {-3, 1, false}};
  for (const ToggleCase& c : cases) {
    SCOPED_TRACE(c.before);
    crosshair->autoShoot = c.before;
    crosshair->AUTOSHOOT();
    EXPECT_EQ(crosshair->autoShoot, c.after);
    EXPECT_EQ(crosshair->AutoShoot, c.on);
    EXPECT_EQ(autoShootImage->sprite().name, c.on ? "auto_on" : "auto_off");
    EXPECT_EQ(fireButton->activeSelf(), !c.on) << "the crosshair fires in the fire button's place";
  }
}

TEST_F(SoldierCrosshairTest, TheFireButtonShowsEveryFrameExactlyWhileAutoShootIsOff) {
  crosshair->AutoShoot = true;
  Frames(1);
  EXPECT_FALSE(fireButton->activeSelf());
  crosshair->AutoShoot = false;
  Frames(1);
  EXPECT_TRUE(fireButton->activeSelf());
}

// Over the enemy the crosshair turns red (keeping its transparency), highlights the enemy and
// shows its status; over the wall it turns white and takes both back, still remembering the enemy.
TEST_F(SoldierCrosshairTest, OverAnEnemyItTurnsRedAndHighlightsItElsewhereWhite) {
  crosshair->SetColor({1, 1, 1, 0.5f});
  Frames(1);
  EXPECT_EQ(Tint(), (engine::Color{1, 0, 0, 0.5f}));
  EXPECT_EQ(crosshair->PreEnemy.get(), enemy);
  EXPECT_TRUE(highlight->enabled());
  EXPECT_TRUE(outline->activeSelf());
  EXPECT_EQ(stats->shown.back(), 1);
  EXPECT_EQ(crosshair->Enemies.size(), 1u);

  LookRight(30);
  Frames(1);
  EXPECT_EQ(Tint(), (engine::Color{1, 1, 1, 0.5f}));
  EXPECT_EQ(crosshair->PreEnemy.get(), enemy);
  EXPECT_FALSE(highlight->enabled());
  EXPECT_FALSE(outline->activeSelf());
  EXPECT_EQ(stats->shown.back(), 0);

  // Looking at nothing at all changes nothing.
  LookRight(-90);
  crosshair->SetColor({0, 1, 0, 1});
  const std::size_t asked = stats->shown.size();
  Frames(1);
  EXPECT_EQ(Tint(), (engine::Color{0, 1, 0, 1}));
  EXPECT_EQ(stats->shown.size(), asked);
}

// Auto-shoot on: over the enemy the gun fires frame after frame, over the wall it stops, and the
// scope button turns auto-shoot off.
TEST_F(SoldierCrosshairTest, AutoShootFiresOverAnEnemyAndStopsOverAWall) {
  crosshair->AUTOSHOOT();
  crosshair->AUTOSHOOT();
  ASSERT_TRUE(crosshair->AutoShoot);
  const int loaded = guns[0]->ammo();
  Frames(60);
  EXPECT_TRUE(controller->fireInput());
  EXPECT_TRUE(controller->zoomInput());
  EXPECT_LT(guns[0]->ammo(), loaded - 2) << "it kept firing";

  LookRight(30);
  Frames(2);
  EXPECT_FALSE(controller->fireInput());
  EXPECT_FALSE(controller->zoomInput());
  const int left = guns[0]->ammo();
  Frames(20);
  EXPECT_EQ(guns[0]->ammo(), left);

  input->ScopeOn();
  EXPECT_FALSE(crosshair->AutoShoot);
  EXPECT_TRUE(fireButton->activeSelf());
}

// The player's own body stands between the camera and what it aims at; the crosshair looks
// through it.
TEST_F(SoldierCrosshairTest, ThePlayersOwnBodyIsLookedThrough) {
  player->GetComponent<engine::BoxCollider>()->SetSize({0.6f, 4, 0.4f});
  Frames(1);
  EXPECT_EQ(crosshair->PreEnemy.get(), enemy);
}

TEST_F(SoldierCrosshairTest, AnAgentShowsNoSoldierStatus) {
  enemy->SetActive(false);
  agents::Agent* agent = PlaceAgent({0, 0, 8});
  StatsLog* agentStats = agent->gameObject().AddComponent<StatsLog>();
  Frames(1);
  EXPECT_EQ(crosshair->PreEnemy.get(), &agent->gameObject());
  EXPECT_TRUE(agentStats->shown.empty());
  EXPECT_EQ(Tint(), (engine::Color{1, 0, 0, 1}));
}

}  // namespace
}  // namespace game
