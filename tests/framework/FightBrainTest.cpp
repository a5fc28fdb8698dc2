/*
 * Plays short fights in a simulated world and checks what a FightBrain decides: taking and
 * changing cover, keeping a position, fleeing, avoiding grenades, investigating and running a
 * process. A test places a player and enemies through FightField, adjusts each brain in a callback
 * that runs before the soldier is activated, then steps frames and reads the brain's state, its
 * orders and the health of those involved. Small subclasses override the brain's hooks to change
 * its rules or to record when the hooks run. Tests that compare several cases build a separate
 * field for each one, so that no soldier, cover or random draw carries over.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/platform/Log.h"
#include "engine/scenes/TemplateRef.h"
#include "framework/FightBrain.h"
#include "framework/SharedActionFlags.h"
#include "tests/framework/FightScene.h"

namespace framework {
namespace {

using testing::FightScene;

// Gives these tests a suite name of their own. The world, the ground and the placing helpers come
// from FightScene and are built anew for each test.
class FightBrainTest : public FightScene {};

TEST_F(FightBrainTest, AnEnemyTakesTheNearestFreeCoverAgainstThePlayerAndHitsFromIt) {
  CharacterMotor* player = PlacePlayer();
  // Seen from First at (3, 0, 13), Near is about 4.2 m away, Far about 9.1 m and WrongWay 1 m. The
  // closest point is therefore the one that must be rejected for its direction. An empty threat
  // vector is the origin, where the player stands.
  CoverPoint* near = PlaceCover("Near", {0, 0, 10}, {});
  CoverPoint* far = PlaceCover("Far", {-6, 0, 12}, {});
  // Near, but it shields against the wrong side.
  CoverPoint* wrongWay = PlaceCover("WrongWay", {3, 0, 14}, {3, 0, 40});
  // A chance of 1 takes the random draw out of the decision, so both enemies look for cover at
  // once.
  auto setUp = [](FightBrain& brain) { brain.takeCoverChance = 1; };
  FightBrain* first = PlaceEnemy("First", {3, 0, 13}, setUp);
  FightBrain* second = PlaceEnemy("Second", {4, 0, 13}, setUp);

  // Six frames are enough to decide and to reserve a cover, but not to walk there, so these checks
  // are about the choice alone.
  Seconds(0.1);
  EXPECT_EQ(first->state(), FightState::TakeCover);
  EXPECT_EQ(first->threat(), &player->gameObject());
  EXPECT_TRUE(first->coverSearchSucceeded());
  EXPECT_EQ(first->cover(), near);
  EXPECT_EQ(second->cover(), far) << "a taken cover is not shared";
  EXPECT_EQ(wrongWay->occupant(), nullptr);

  Seconds(3);
  EXPECT_EQ(first->state(), FightState::FightInCover);
  EXPECT_TRUE(first->hasCover());
  EXPECT_LT(FlatDistance(first->transform().position(), near->position()), 0.25f);
  EXPECT_EQ(near->occupant(), &first->gameObject());

  // Asking for at least two of each order shows that the duck and shoot cycle repeats; a single
  // crouch on arrival would not pass.
  Seconds(8);
  const testing::OrderLog& orders = Orders(*first);
  EXPECT_GE(orders.Count("ToCrouch"), 2) << "it ducks behind its cover";
  EXPECT_GE(orders.Count("ToStopCrouching"), 2) << "and comes up to shoot";
  EXPECT_GE(orders.Count("ToOpenFire"), 2);
  EXPECT_LT(player->health()->health(), kPlayerHealth) << "its shots hit the player";
}

// Tells the hook for the first dead frame from the one for dead frames in general, so that a test
// can show that a death is reported once while the other hook goes on running.
class CountingMotor : public CharacterMotor {
 public:
  int firstDeadFrames = 0;
  int deadFrames = 0;

 protected:
  void OnFirstDeadFrame() override { ++firstDeadFrames; }
  void OnDeadFrame() override { ++deadFrames; }
};

// A soldier starts with 100 health and a rifle shot takes 25. At 1 m the torso takes it unscaled:
// 75 is left and the fourth shot kills. At 1.8 m the head takes three times as much: 25 is left
// and the second shot kills.
struct PartCase {
  const char* part;
  float height;
  float healthAfterOneShot;
  int shotsToKill;
};

// The player's rifle (25 a shot) fired through its motor at a standing enemy whose brain is off.
TEST_F(FightBrainTest, ThePlayersShotsHitBodyPartsByTheirScaleAndTheEnemyDiesOnce) {
  const PartCase cases[] = {{"torso", 1.0f, 75, 4}, {"head", 1.8f, 25, 2}};
  for (const PartCase& c : cases) {
    SCOPED_TRACE(c.part);
    testing::FightField field;
    CharacterMotor* player = field.PlacePlayer();
    // PlaceEnemy would create a plain CharacterMotor, so the enemy is put together by hand around
    // a CountingMotor. PlaceArmed leaves the soldier inactive; the remaining components are added
    // and the brain is switched off before SetActive wakes them together.
    CountingMotor* enemy = field.PlaceArmed<CountingMotor>("Enemy", {0, 0, 12}, "Enemy");
    engine::GameObject& soldier = enemy->gameObject();
    soldier.AddComponent<CharacterMovement>();
    FightBrain* brain = soldier.AddComponent<FightBrain>();
    soldier.AddComponent<testing::OrderLog>();
    brain->SetEnabled(false);
    soldier.SetActive(true);

    // PlacePlayer puts the rifle in the inventory without equipping it. Slots count from 1, so
    // this takes the first gun in hand, and equippedGun() can be used from here on.
    player->EquipSlot(1);
    player->AimAt({0, c.height, 12});
    int shots = 0;
    for (int frame = 0; frame < 300 && enemy->isAlive(); ++frame) {
      const int before = player->equippedGun()->ammo();
      // The trigger is let go as soon as the health reports death, even if the motor still counts
      // as alive for a moment, so that no extra shot spoils the count.
      player->SetFiring(!enemy->health()->isDead());
      field.Frames(1);
      shots += before - player->equippedGun()->ammo();
      // `shots` stays at 1 for the frames between the first and second shot. The ammo comparison
      // limits the check to the frame in which the first shot was fired.
      if (shots == 1 && before != player->equippedGun()->ammo()) {
        EXPECT_FLOAT_EQ(enemy->health()->health(), c.healthAfterOneShot);
      }
    }
    EXPECT_FALSE(enemy->isAlive());
    EXPECT_EQ(shots, c.shotsToKill);
    player->SetFiring(false);
    // One second is 60 frames: the first-frame hook must have run once, while the other must have
    // run in more than half of them.
    field.Seconds(1);
    EXPECT_EQ(enemy->firstDeadFrames, 1);
    EXPECT_GT(enemy->deadFrames, 30);
    EXPECT_EQ(brain->state(), FightState::None) << "a disabled brain does not decide";
    EXPECT_TRUE(testing::FightScene::Orders(*brain).orders.empty());
    brain->SetEnabled(true);
    field.Seconds(1);
    EXPECT_EQ(brain->state(), FightState::None) << "nor does a dead character's";
    EXPECT_TRUE(testing::FightScene::Orders(*brain).orders.empty());
  }
}

// A grenadier that keeps its place and throws at the player: the blast hurts the player, at its
// feet, more than a bystander further off. Its rifle does no harm here.
TEST_F(FightBrainTest, AGrenadeThrownAtThePlayerHurtsByDistance) {
  // A fuse that ends soon after the lob lands.
  const auto grenade = GrenadeTemplate(2);
  CharacterMotor* player = PlacePlayer();
  // At 3.5 m from the player the bystander is inside the blast radius of 5 m, so it should be
  // hurt, but less.
  CharacterHealth* bystander = PlaceSoldier("Bystander", {3.5f, 0, 0});
  FightBrain* grenadier = PlaceEnemy("Grenadier", {0, 0, 10}, [&](FightBrain& brain) {
    brain.SetStartState(FightState::KeepPosition);
    brain.grenadeChance = 1;
    // An interval longer than the 6 s of the test leaves room for a single throw, so one of the
    // two grenades remains and the losses come from one blast.
    brain.grenadeInterval = 30;
    brain.gameObject().GetComponentInChildren<Gun>(true)->damage = 0;
    CharacterMotor& motor = *brain.gameObject().GetComponent<CharacterMotor>();
    motor.grenades = 2;
    motor.SetGrenadeTemplate(engine::TemplateRef{"grenade", grenade});
  });
  Seconds(1);
  EXPECT_EQ(grenadier->motor()->grenades, 1) << "one throw per grenade interval";
  Seconds(5);
  const float playerLoss = kPlayerHealth - player->health()->health();
  const float bystanderLoss = 100 - bystander->health();
  // A grenade does 100 damage at most here, so a loss above 50 means that it went off close to the
  // player and not merely within reach.
  EXPECT_GT(playerLoss, 50) << "it landed near the player";
  EXPECT_GT(bystanderLoss, 0);
  EXPECT_LT(bystanderLoss, playerLoss);
}

TEST_F(FightBrainTest, AnEnemyRunsFromALiveGrenadeAndComesBackToItsState) {
  PlacePlayer();
  FightBrain* enemy = PlaceEnemy("Enemy", {0, 0, 10}, [](FightBrain& brain) {
    brain.SetStartState(FightState::StandAndFight);
    brain.takeCoverChance = 0;
  });
  Seconds(0.5);
  ASSERT_EQ(enemy->state(), FightState::StandAndFight);
  // The grenade lies about 1.4 m from the enemy with a fuse of 2.5 s. Thrown with a zero vector
  // and no thrower, it stays near where it was placed.
  engine::GameObject* live = world.Instantiate(*GrenadeTemplate(2.5f), {1, 0.05f, 9}, engine::Quaternion::Identity());
  ASSERT_TRUE(live->GetComponent<Grenade>()->Throw({}, nullptr));
  Seconds(0.3);
  EXPECT_EQ(enemy->state(), FightState::AvoidGrenade);
  EXPECT_TRUE(Orders(*enemy).orders.back().first == "ToCloseFire");
  // Together with the 0.3 s before, this passes the end of the fuse. The blast radius is 5 m, so
  // an enemy further away than that must still have its full 100 health.
  Seconds(2.5);
  EXPECT_GT(FlatDistance(enemy->transform().position(), {1, 0, 9}), 5) << "out of the blast";
  EXPECT_EQ(enemy->motor()->health()->health(), 100);
  Seconds(0.5);
  EXPECT_EQ(enemy->state(), FightState::StandAndFight);
}

// What the game's variants are made of: a first decision that keeps the position and skips the
// cover chance (a sniper), a brain told to keep its position indefinitely (a static shooter), and
// two without cover, one whose take-cover rule retreats and one left to regroup and assault.
class SniperBrain : public FightBrain {
 protected:
  // SwitchState acts at once, and the true result tells the base class that the decision is made.
  // The sniper case sets the cover chance to 1 with a cover 2 m away, so falling through to the
  // base rule would send it there.
  bool OnFirstDecision() override {
    SwitchState(FightState::KeepPosition);
    return true;
  }
  bool OnNewThreat(engine::GameObject*) override { return false; }
};

// Replaces what happens when no cover is found. It waits until the search has failed and checks
// that no cover is held, so a brain that did get one carries on with it.
class RetreatingBrain : public FightBrain {
 protected:
  void OnTakeCoverStep() override {
    if (coverSearchFailed() && !hasCover()) SwitchState(FightState::RetreatToCover);
  }
};

// The distance range tells apart variants that end in the same state: the retreating and the
// free-attacking brain both finish in StandAndFight, one further from the player than it started
// and the other close by.
struct VariantCase {
  const char* kind;
  bool withCover;
  FightState expected;
  // Flat distance to the player after 6 s; the enemy starts 16 m away.
  float minDistance;
  float maxDistance;
  bool takesCover;
};

TEST_F(FightBrainTest, VariantsKeepTheirPositionRetreatOrAttackAsTheirRulesSay) {
  // The sniper and the static shooter may drift 0.1 m from their start at 16 m. The ordinary brain
  // ends at the cover 14 m out, give or take 1 m, and the retreating one must have gained at least
  // 4 m.
  const VariantCase cases[] = {
      {"sniper", true, FightState::KeepPosition, 15.9f, 16.1f, false},
      {"static", true, FightState::KeepPosition, 15.9f, 16.1f, false},
      {"retreating", false, FightState::StandAndFight, 20, 40, false},
      {"free attacker", false, FightState::StandAndFight, 0, 6.5f, false},
      {"ordinary", true, FightState::FightInCover, 13, 15, true},
  };
  for (const VariantCase& c : cases) {
    SCOPED_TRACE(c.kind);
    testing::FightField field;
    CharacterMotor* player = field.PlacePlayer();
    // The cover lies 2 m in front of the enemy, on the straight line to the player, so a variant
    // that stays out of it does so by its rules and not for want of a place.
    if (c.withCover) field.PlaceCover("Cover", {0, 0, 14}, {});
    const engine::Vector3 start{0, 0, 16};
    auto setUp = [&](FightBrain& brain) {
      brain.takeCoverChance = 1;
      brain.gameObject().GetComponentInChildren<Gun>(true)->damage = 0;
      if (std::string(c.kind) == "static") {
        // Only the game's first-decision rule skips the cover chance; a static brain starts past it.
        brain.takeCoverChance = 0;
        brain.SetStartState(FightState::KeepPosition);
        brain.SetKeepPositionIndefinitely(true);
      }
    };
    FightBrain* brain = nullptr;
    const std::string kind = c.kind;
    // The brain's class is a template argument, so each kind needs its own call. The same setUp
    // serves them all because it takes the FightBrain base.
    if (kind == "sniper") brain = field.PlaceEnemy<SniperBrain>("Enemy", start, setUp);
    else if (kind == "retreating") brain = field.PlaceEnemy<RetreatingBrain>("Enemy", start, setUp);
    else brain = field.PlaceEnemy("Enemy", start, setUp);
    field.Seconds(6);
    EXPECT_EQ(brain->state(), c.expected);
    const float distance = testing::FightField::FlatDistance(brain->transform().position(), player->transform().position());
    EXPECT_GE(distance, c.minDistance);
    EXPECT_LE(distance, c.maxDistance);
    EXPECT_EQ(brain->cover() != nullptr, c.takesCover);
    EXPECT_GE(testing::FightScene::Orders(*brain).Count("ToOpenFire"), 1) << "each of them fights";
  }
}

TEST_F(FightBrainTest, AStaticShooterArrivesAtItsPositionAndStaysThere) {
  PlacePlayer();
  // The position to keep is about 5.7 m from where the enemy starts, so it has to walk there
  // first: too far for the 0.2 s of the first check, near enough for the 1.7 s of the second.
  FightBrain* brain = PlaceEnemy("Enemy", {0, 0, 16}, [](FightBrain& b) {
    b.SetStartState(FightState::KeepPosition);
    b.SetKeepPosition({4, 0, 12});
    b.SetKeepPositionIndefinitely(true);
    b.takeCoverChance = 0;
  });
  Seconds(0.2);
  EXPECT_FALSE(brain->isPositionReached());
  Seconds(1.5);
  ASSERT_TRUE(brain->isPositionReached());
  // Arrival must fall after the first half second and before the present value of the state timer,
  // so it is noted when it happens and does not run on with the timer.
  EXPECT_GT(brain->arrivalTime(), 0.5f);
  EXPECT_LT(brain->arrivalTime(), brain->stateTime());
  EXPECT_LE(FlatDistance(brain->transform().position(), {4, 0, 12}), 1);
  Seconds(5);
  EXPECT_EQ(brain->state(), FightState::KeepPosition);
  EXPECT_TRUE(brain->isFireOpen());
}

TEST_F(FightBrainTest, AProcessStopsTheBrainAndShowsInTheSharedFlags) {
  PlacePlayer();
  FightBrain* brain = PlaceEnemy("Enemy", {0, 0, 12}, [](FightBrain& b) {
    b.SetStartState(FightState::StandAndFight);
    b.takeCoverChance = 0;
  });
  // The flags belong to the world and not to the brain, so one reference shows both the start and
  // the end of a process.
  const SharedActionFlags& flags = world.Subsystem<SharedActionFlags>();
  Seconds(0.5);
  ASSERT_TRUE(brain->isFireOpen());
  // isRunningProcess() is true at once, but the state and the shared flag are read after a frame,
  // when the brain has updated.
  brain->RunProcess(1);
  EXPECT_TRUE(brain->isRunningProcess());
  Frames(1);
  EXPECT_EQ(brain->state(), FightState::Process);
  EXPECT_TRUE(flags.process());
  EXPECT_FALSE(brain->isFireOpen());
  Seconds(1.1);
  EXPECT_EQ(brain->state(), FightState::StandAndFight);
  EXPECT_FALSE(flags.process());
  // The second process would last 5 s and the character is killed after one frame, so the flag can
  // be cleared by the death alone and not by the time running out.
  brain->RunProcess(5);
  Frames(1);
  ASSERT_TRUE(flags.process());
  brain->motor()->health()->Kill();
  Frames(3);
  EXPECT_FALSE(flags.process()) << "a process ends with its character";
  // Capturing starts here, so that a line logged earlier in the test cannot satisfy the check.
  engine::LogCapture log;
  brain->RunProcess(-1);
  EXPECT_TRUE(log.Contains("refused a process"));
}

// Hooks run where the game's rules expect them: the update hook after the state timer, the new
// threat hook with the previous threat, and pending states that become current next update.
class HookedBrain : public FightBrain {
 public:
  // One entry for each update, so its size also counts how often the hook ran.
  std::vector<float> timerAtUpdate;
  std::vector<engine::GameObject*> previousThreats;
  // The state the brain was heading for at the moment the hook ran, which can't be read back
  // afterwards.
  std::vector<FightState> upcomingAtNewThreat;

 protected:
  void OnBrainUpdate() override { timerAtUpdate.push_back(stateTime()); }
  // Returns false to leave the reaction to the base class, which then takes the calm brain from
  // Idle to StandAndFight.
  bool OnNewThreat(engine::GameObject* previous) override {
    previousThreats.push_back(previous);
    upcomingAtNewThreat.push_back(upcomingState());
    return false;
  }
};

TEST_F(FightBrainTest, HooksSeeTheTimerAndThreatsAndStatesChangeWhenPending) {
  CharacterMotor* player = PlacePlayer();
  HookedBrain* brain = PlaceEnemy<HookedBrain>("Enemy", {0, 0, 12}, [](HookedBrain& b) { b.SetStartState(FightState::Idle); });
  Frames(3);
  ASSERT_EQ(brain->timerAtUpdate.size(), 3u);
  // After one frame the timer reads 1/60 s. A hook that ran before the timer would have recorded
  // 0.
  EXPECT_NEAR(brain->timerAtUpdate[0], kFrame, 1e-5) << "the timer advanced before the hook";
  ASSERT_EQ(brain->previousThreats.size(), 1u);
  EXPECT_EQ(brain->previousThreats[0], nullptr);
  EXPECT_EQ(brain->upcomingAtNewThreat[0], FightState::Idle);
  EXPECT_EQ(brain->threat(), &player->gameObject());
  EXPECT_EQ(brain->state(), FightState::StandAndFight) << "a calm brain that sees a threat fights it";

  // RequestState leaves the current state alone until the next update. SwitchState, further down,
  // changes it at once and also shows the new state as pending, so the two calls must not be
  // swapped freely.
  brain->RequestState(FightState::Circle);
  EXPECT_EQ(brain->pendingState(), FightState::Circle);
  EXPECT_EQ(brain->state(), FightState::StandAndFight);
  Frames(1);
  EXPECT_EQ(brain->state(), FightState::Circle);
  EXPECT_EQ(brain->pendingState(), FightState::None);
  EXPECT_NEAR(brain->stateTime(), 0, 1e-6) << "entering a state restarts its timer";
  brain->SwitchState(FightState::KeepPosition);
  EXPECT_EQ(brain->state(), FightState::KeepPosition);
  EXPECT_EQ(brain->pendingState(), FightState::KeepPosition);
}

// Records the result of the cover search on each switch-cover step, because the final cover alone
// would not show that the hook had been told of the success.
class SwitchWatchingBrain : public FightBrain {
 public:
  std::vector<bool> switchSearches;

 protected:
  void OnSwitchCoverStep() override { switchSearches.push_back(coverSearchSucceeded()); }
};

// The player walks round behind the enemy's cover: the enemy switches to a cover that shields it
// from there, and the switch-cover hook hears whether the search succeeded.
TEST_F(FightBrainTest, AFlankedEnemySwitchesToACoverThatShieldsItFromTheThreat) {
  CharacterMotor* player = PlacePlayer();
  // Each point has its wall on the side it faces: Front's is at z = 9.4, towards the origin, and
  // Back's at z = 13.6, towards positive z. With the player at the origin only Front shields; with
  // the player at z = 25 only Back does.
  CoverPoint* front = PlaceCover("Front", {0, 0, 10}, {});
  CoverPoint* back = PlaceCover("Back", {0, 0, 13}, {0, 0, 30});
  SwitchWatchingBrain* enemy = PlaceEnemy<SwitchWatchingBrain>("Enemy", {1, 0, 11}, [](SwitchWatchingBrain& b) {
    b.takeCoverChance = 1;
    b.gameObject().GetComponentInChildren<Gun>(true)->damage = 0;
  });
  Seconds(1.5);
  ASSERT_EQ(enemy->state(), FightState::FightInCover);
  ASSERT_EQ(enemy->cover(), front);
  // The player is moved in one step, so there is no gradual approach and the next updates find the
  // held cover on the wrong side.
  player->transform().SetPosition({0, 0, 25});
  Seconds(0.5);
  EXPECT_FALSE(enemy->switchSearches.empty());
  EXPECT_TRUE(enemy->switchSearches.front());
  EXPECT_EQ(enemy->cover(), back);
  EXPECT_EQ(front->occupant(), nullptr) << "the old cover is given up";
  Seconds(2);
  EXPECT_EQ(enemy->state(), FightState::FightInCover);
  EXPECT_LT(FlatDistance(enemy->transform().position(), back->position()), 0.25f);
}

TEST_F(FightBrainTest, AnEnemyHitInCoverDucksAndComesBackUp) {
  CharacterMotor* player = PlacePlayer();
  PlaceCover("Cover", {0, 0, 10}, {});
  FightBrain* enemy = PlaceEnemy("Enemy", {1, 0, 11}, [](FightBrain& b) {
    b.takeCoverChance = 1;
    b.coverHideTime = 0.5f;
    b.gameObject().GetComponentInChildren<Gun>(true)->damage = 0;
  });
  Seconds(1.5);
  ASSERT_EQ(enemy->state(), FightState::FightInCover);
  HitRecord hit;
  hit.damage = 10;
  hit.attacker = &player->gameObject();
  // The hit is sent as a message straight to the soldier, so the test depends neither on the
  // player's aim nor on the wall stopping the shot.
  enemy->gameObject().SendMessage("OnHit", engine::MessageArg::Record(hit));
  Frames(2);
  EXPECT_EQ(enemy->state(), FightState::HideInCover);
  EXPECT_TRUE(enemy->isCrouchOrdered());
  EXPECT_FALSE(enemy->isFireOpen());
  // The hide time was set to 0.5 s, so 1.1 s leaves time to hide and to come back up.
  Seconds(1.1);
  EXPECT_EQ(enemy->state(), FightState::FightInCover);
}

TEST_F(FightBrainTest, AlliesStandingTooCloseStepApart) {
  PlacePlayer();
  auto standing = [](FightBrain& b) {
    b.SetStartState(FightState::StandAndFight);
    b.takeCoverChance = 0;
  };
  FightBrain* left = PlaceEnemy("Left", {0, 0, 12}, standing);
  // The two start 0.4 m apart and must end at least 1.2 m apart. They do so without leaving
  // StandAndFight, so stepping aside is part of that state.
  FightBrain* right = PlaceEnemy("Right", {0.4f, 0, 12}, standing);
  Seconds(1.5);
  EXPECT_GE(FlatDistance(left->transform().position(), right->transform().position()), 1.2f);
  EXPECT_EQ(left->state(), FightState::StandAndFight);
}

// The player steps behind a wall: the enemy holds fire, then goes to where it last saw the
// player and looks around there.
TEST_F(FightBrainTest, AThreatOutOfSightIsInvestigatedWhereItWasLastSeen) {
  CharacterMotor* player = PlacePlayer();
  FightBrain* enemy = PlaceEnemy("Enemy", {0, 0, 12}, [](FightBrain& b) {
    b.SetStartState(FightState::StandAndFight);
    b.takeCoverChance = 0;
    b.investigateAfter = 1;
  });
  Seconds(0.5);
  ASSERT_TRUE(enemy->canSeeThreat());
  // The player itself does not move: a wall 6 m wide and 3 m high appears halfway between the two
  // and blocks the view. The last seen position is therefore still the player's own.
  engine::GameObject* wall = world.CreateObject("Wall");
  wall->transform().SetPosition({0, 1.5f, 6});
  wall->AddComponent<engine::BoxCollider>(engine::Vector3{6, 3, 0.3f});
  // With investigateAfter at 1 s, the enemy has only stopped firing after this half second. One
  // more second takes it past the limit and into Investigate.
  Seconds(0.5);
  EXPECT_FALSE(enemy->canSeeThreat());
  EXPECT_FALSE(enemy->isFireOpen());
  EXPECT_EQ(enemy->state(), FightState::StandAndFight);
  Seconds(1);
  EXPECT_EQ(enemy->state(), FightState::Investigate);
  EXPECT_EQ(enemy->threatPosition(), player->transform().position());
  Seconds(1);
  EXPECT_LT(FlatDistance(enemy->transform().position(), player->transform().position()), 9) << "on its way there";
}

TEST_F(FightBrainTest, ABadlyHurtEnemyFleesOutOfSightRange) {
  CharacterMotor* player = PlacePlayer();
  FightBrain* enemy = PlaceEnemy("Enemy", {0, 0, 12}, [](FightBrain& b) {
    b.SetStartState(FightState::StandAndFight);
    b.takeCoverChance = 0;
    // The threshold is a fraction of full health: 20 of 100 is 0.2, which is below 0.3. The fight
    // starts at 12 m, so the enemy has to put more than 8 m between itself and the player to leave
    // the 20 m sight range.
    b.fleeHealth = 0.3f;
    b.sightRange = 20;
  });
  Seconds(0.5);
  enemy->motor()->health()->SetHealth(20);
  Seconds(0.2);
  EXPECT_EQ(enemy->state(), FightState::Flee);
  EXPECT_FALSE(enemy->isFireOpen());
  Seconds(6);
  EXPECT_GT(FlatDistance(enemy->transform().position(), player->transform().position()), 20);
}

// Two enemies against the player, one with cover and one without: the player's health each second.
std::vector<float> FightTrace(std::uint64_t seed) {
  testing::FightField field(seed);
  CharacterMotor* player = field.PlacePlayer();
  field.PlaceCover("Cover", {0, 0, 10}, {});
  // Light, wild shots, so that the fight lasts and the misses show.
  auto wild = [](FightBrain& brain) {
    brain.gameObject().GetComponentInChildren<Gun>(true)->damage = 1;
    // The aim error gives the random numbers a visible effect, since a different draw can turn a
    // hit into a miss.
    brain.gameObject().GetComponent<EnemyFire>()->aimError = 0.08f;
  };
  field.PlaceEnemy("InCover", {2, 0, 12}, wild);
  FightBrain* standing = field.PlaceEnemy("Standing", {-3, 0, 9}, wild);
  std::vector<float> trace;
  for (int second = 0; second < 8; ++second) {
    field.Seconds(1);
    // Each second adds two values, the player's health and the standing enemy's x, which makes 16
    // in all. The position shows a difference in movement even when the same shots hit.
    trace.push_back(player->health()->health());
    trace.push_back(standing->transform().position().x);
  }
  return trace;
}

TEST(FightDeterminismTest, TheSameSeedFightsTheSameFight) {
  const std::vector<float> first = FightTrace(5);
  EXPECT_LT(first.back(), testing::FightField::kPlayerHealth);
  // The vectors are compared exactly, without a tolerance: a replay with the same seed has to give
  // the same floats, so any source of chance outside the seed would break it.
  EXPECT_EQ(first, FightTrace(5));
  EXPECT_NE(first, FightTrace(6)) << "aim errors and cover chances come from the seed";
}

}  // namespace
}  // namespace framework
