/*
 * Checks when enemy soldiers may shoot: they hold their fire while the player runs to cover or
 * handles a grenade, or while a process is running, and take it up again afterwards. The tests
 * place soldiers, change the shared movement or action state, and then step frames and count spent
 * ammunition or give SoldierFire an order directly. Where a test gives the orders itself, the
 * soldier's brain is switched off first.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/platform/Log.h"
#include "framework/CharacterMotor.h"
#include "framework/FightState.h"
#include "framework/SharedActionFlags.h"
#include "game/combat/SoldierBrain.h"
#include "game/combat/SoldierFire.h"
#include "tests/game/combat/CombatField.h"

namespace game {
namespace {

using framework::FightState;

class SoldierFireTest : public ::testing::Test, public testing::CombatField {
 public:
  SoldierFireTest() {
    player = PlaceRunningPlayer();
    player->SetGrenadeTemplate({"grenade", GrenadeTemplate()});
    player->grenades = 3;
  }

  // Shots of `enemy` over `seconds`, counted frame by frame (a reload in between refills the gun).
  int ShotsOver(const engine::Component& enemy, double seconds) {
    const framework::Gun* gun = enemy.gameObject().FindChild("Rifle")->GetComponent<framework::Gun>();
    int shots = 0;
    // Adding one half rounds to the nearest frame; a quotient that comes out just under a whole
    // number would otherwise lose one.
    for (int frame = 0; frame < static_cast<int>(seconds / kFrame + 0.5); ++frame) {
      const int before = gun->ammo();
      Frames(1);
      if (gun->ammo() < before) shots += before - gun->ammo();
    }
    return shots;
  }

  engine::LogCapture log;
  framework::CharacterMotor* player = nullptr;
};

TEST_F(SoldierFireTest, EveryEnemyStopsFiringWhileThePlayerRunsToCoverAndResumesAfter) {
  SoldierBrain* stander = PlaceSoldier("Stander", {-3, 0, 15}, [](SoldierBrain& b) { b.SetStartState(FightState::StandAndFight); });
  SoldierBrain* sniper = PlaceSoldier("Sniper", {3, 0, 15}, [](SoldierBrain& b) { b.IsSniper = true; });
  Seconds(1);
  // Zero shots later prove something only if both fire now. Each call steps the whole world, so
  // the sniper is measured in the two seconds after the stander's.
  ASSERT_GT(ShotsOver(*stander, 2), 0);
  ASSERT_GT(ShotsOver(*sniper, 2), 0);

  movement->MovingToCover = true;
  EXPECT_EQ(ShotsOver(*stander, 2), 0);
  EXPECT_EQ(ShotsOver(*sniper, 2), 0);
  EXPECT_FALSE(stander->motor()->isFiring()) << "no aim input while the player runs";

  movement->MovingToCover = false;
  EXPECT_GT(ShotsOver(*stander, 2), 0);
  EXPECT_GT(ShotsOver(*sniper, 2), 0);
}

struct OrderCase {
  const char* what;
  std::function<void(SoldierFireTest&)> setUp;
  bool opens;
};

TEST_F(SoldierFireTest, AnOrderToOpenFireIsIgnoredWhileThePlayerHandlesAGrenadeOrRuns) {
  const OrderCase cases[] = {
      {"nothing going on", [](SoldierFireTest&) {}, true},
      {"grenade taken out", [](SoldierFireTest& t) { ASSERT_TRUE(t.player->TakeOutGrenade()); }, false},
      {"grenade ready to throw",
       [](SoldierFireTest& t) {
         ASSERT_TRUE(t.player->TakeOutGrenade());
         ASSERT_TRUE(t.player->ReadyGrenade());
       },
       false},
      {"running to cover", [](SoldierFireTest& t) { t.movement->MovingToCover = true; }, false},
      {"a process running", [](SoldierFireTest& t) { t.world.Subsystem<framework::SharedActionFlags>().BeginProcess(); }, false},
  };
  SoldierBrain* enemy = PlaceSoldier("Enemy", {0, 0, 15}, [](SoldierBrain& b) { b.SetEnabled(false); });
  Frames(1);
  for (const OrderCase& c : cases) {
    SCOPED_TRACE(c.what);
    // An ASSERT inside setUp leaves only that lambda, so the rest of the case still runs. No frame
    // is stepped before the check: the order is refused at the call itself.
    c.setUp(*this);
    FireOf(*enemy).ToOpenFire();
    EXPECT_EQ(FireOf(*enemy).isFiring(), c.opens);
    FireOf(*enemy).ToCloseFire();
    player->CancelGrenade();
    movement->MovingToCover = false;
    // The undo steps run after every case, so EndProcess is also called four times with no process
    // begun; the last case passes only if those calls leave nothing that offsets its BeginProcess.
    world.Subsystem<framework::SharedActionFlags>().EndProcess();
  }
}

TEST_F(SoldierFireTest, AnEnemyFiringFromCoverLeavesItsAimWhileThePlayerRuns) {
  SoldierBrain* enemy = PlaceSoldier("Cornered", {0, 0, 15}, [](SoldierBrain& b) { b.SetEnabled(false); });
  Frames(1);
  framework::CharacterMotor& motor = *enemy->motor();
  motor.EquipSlot(1);
  motor.SetInCover(true);
  motor.AimAt(player->aimOrigin());
  motor.SetFiring(true);
  Frames(1);
  ASSERT_TRUE(motor.isAimingFromCover());
  movement->MovingToCover = true;
  const int before = ShotsOf(*enemy);
  Frames(30);
  EXPECT_FALSE(motor.isAimingFromCover());
  EXPECT_EQ(ShotsOf(*enemy), before);
  // The aim and the firing input were never withdrawn, so ending the run is enough for the soldier
  // to aim from cover and shoot again.
  movement->MovingToCover = false;
  Frames(30);
  EXPECT_TRUE(motor.isAimingFromCover());
  EXPECT_GT(ShotsOf(*enemy), before);
}

TEST_F(SoldierFireTest, WithoutAPlayerSetTheTaggedOneIsWatchedAndWithNoneAtAllFireIsHeld) {
  SoldierBrain* enemy = PlaceSoldier("Enemy", {0, 0, 15}, [](SoldierBrain& b) { b.SetEnabled(false); });
  Frames(1);
  SoldierFire& fire = FireOf(*enemy);
  // The reference has to be unset here, or the lookup by tag would not be what is tested.
  ASSERT_FALSE(fire.Player);
  movement->MovingToCover = true;
  fire.ToOpenFire();
  EXPECT_FALSE(fire.isFiring()) << "the player tagged \"Player\" is running";
  movement->MovingToCover = false;

  world.Destroy(&player->gameObject());
  Frames(1);
  fire.SetTarget(world.CreateObject("Dummy"));
  fire.ToOpenFire();
  EXPECT_FALSE(fire.isFiring());
  fire.ToOpenFire();
  // Two refused orders give one line, and the count covers the whole test, so nothing earlier may
  // log either.
  EXPECT_EQ(log.Lines().size(), 1u) << "one line for the missing player";
  EXPECT_TRUE(log.Contains("no player")) << (log.Lines().empty() ? "" : log.Lines().front());
}

}  // namespace
}  // namespace game
