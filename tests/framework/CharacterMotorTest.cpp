/*
 * Checks what a CharacterMotor does with its orders: weapon slots, movement, firing, reloading,
 * grenades, death, the ground check, rolls and climbs. Tests place a soldier, give orders through
 * the motor's methods and advance frames, 60 to a second, so most expected numbers are a speed or
 * rate multiplied by the frames run. WatchedMotor overrides the hooks to record them or to refuse
 * an action. Rolling and climbing hold back firing, and a climb also holds a flag in a world
 * subsystem shared by the characters, which must be released however the climb ends.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "framework/CharacterMotor.h"
#include "framework/SharedActionFlags.h"
#include "tests/framework/FrameworkScene.h"

namespace framework {
namespace {

using testing::FrameworkScene;
using testing::HitLog;

// Receives the OnDied message beside the motor. Pointed at the motor's own list, it shows how the
// message and the motor's hooks follow each other. The pointer must be set before the character
// dies, as OnDied writes through it unchecked.
class EventLog : public engine::Component {
 public:
  static void Describe(engine::ComponentType::Builder& type) { type.Operation<&EventLog::OnDied>("OnDied"); }
  void OnDied() { events->push_back("died"); }
  std::vector<std::string>* events = nullptr;
};

class WatchedMotor : public CharacterMotor {
 public:
  std::vector<std::string> events;
  bool allowGrenade = true;
  // Stands for a game that keeps its grenades elsewhere and has one.
  bool stockElsewhere = false;
  bool allowReload = true;
  bool allowFireStep = true;
  int shots = 0;

 protected:
  // Records whether health could already be found on waking.
  void OnMotorAwake() override { events.push_back(health() ? "awake with health" : "awake"); }
  void OnMotorStart() override { events.push_back("start"); }
  void OnDeadFrame() override { events.push_back("dead frame"); }
  void OnFirstDeadFrame() override { events.push_back("first dead frame"); }
  // Adds a second source of grenades to the motor's own count and does not replace it: with the
  // switch off, the base class decides.
  bool OnGrenadeStockCheck() const override { return stockElsewhere || CharacterMotor::OnGrenadeStockCheck(); }
  bool OnGrenadeTakeOutRequested() override { return allowGrenade; }
  void OnGrenadeThrow(Grenade& grenade) override {
    // Records whether the grenade already counts as thrown when the hook gets it, which tells if a
    // game can still change it before it flies.
    events.push_back(grenade.thrown() ? "throw after flight" : "throw before flight");
  }
  bool OnReloadRequested() override { return allowReload; }
  // The step also reports when no shot left the gun, so only those that fired are counted.
  void OnFireStep(bool fired) override { shots += fired ? 1 : 0; }
  bool OnFireStepStarting() override { return allowFireStep; }
};

class CharacterMotorTest : public FrameworkScene {
 protected:
  // A soldier with a motor, a body for the death impulse and two guns in slots 1 and 2.
  WatchedMotor* PlaceMotor(engine::Vector3 position) {
    CharacterHealth* health = PlaceSoldier("Player", position);
    engine::GameObject& soldier = health->gameObject();
    // Inactive until its inventory is set, so that the motor wakes with it.
    soldier.SetActive(false);
    soldier.AddComponent<engine::Rigidbody>();
    std::vector<engine::Handle<Gun>> weapons;
    for (const char* name : {"Rifle", "Sniper"}) {
      Gun* gun = world.CreateObject(name, &soldier)->AddComponent<Gun>();
      // Ten shots a second is one every six frames, which the shot counts in the tests build on.
      gun->fireRate = 10;
      weapons.emplace_back(gun);
    }
    WatchedMotor* motor = soldier.AddComponent<WatchedMotor>();
    motor->SetWeapons(std::move(weapons));
    soldier.SetActive(true);
    return motor;
  }

  // A box of the static world (no Rigidbody), or with `body` one that moves by physics.
  engine::GameObject* PlaceBox(std::string name, engine::Vector3 centre, engine::Vector3 size, bool body = false) {
    engine::GameObject* box = world.CreateObject(std::move(name));
    box->transform().SetPosition(centre);
    box->AddComponent<engine::BoxCollider>(size);
    // Kinematic, so that it stays where it was put while still having the Rigidbody that sets it
    // apart from the static world.
    if (body) box->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
    return box;
  }

  // The ground's top at y = 0.
  void PlaceGround() { PlaceBox("Ground", {0, -0.5f, 0}, {40, 1, 40}); }

  // Made outside the world, as a template to copy from. The fuse of 5 s is longer than the tests
  // let a thrown grenade fly.
  std::shared_ptr<engine::GameObject> GrenadeTemplate() {
    auto grenade = engine::GameObject::Create("Grenade");
    grenade->AddComponent<engine::SphereCollider>(0.05f);
    grenade->AddComponent<engine::Rigidbody>();
    grenade->AddComponent<Grenade>()->fuse = 5;
    return grenade;
  }
};

struct SlotCase {
  int from;
  int request;
  int expected;
};

TEST_F(CharacterMotorTest, WeaponSlotsCountFromOneBelowOneUnequipsAndBeyondIsIgnored) {
  // Two guns make 1 and 2 the valid slots. From slot 1, a request for -3 ends at 0 while a request
  // for 3 leaves 1; from 0, 99 leaves 0.
  const SlotCase cases[] = {{0, 1, 1}, {1, 2, 2}, {2, 1, 1}, {2, 0, 0}, {1, -3, 0}, {1, 3, 1}, {0, 99, 0}};
  WatchedMotor* motor = PlaceMotor({});
  Gun* rifle = world.Find("Player/Rifle")->GetComponent<Gun>();
  Gun* sniper = world.Find("Player/Sniper")->GetComponent<Gun>();
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.from) + " -> " + std::to_string(c.request));
    // The starting slot is reached by the same call, whatever the case before left equipped; a
    // start of 0 unequips.
    motor->EquipSlot(c.from);
    ASSERT_EQ(motor->equippedSlot(), c.from);
    motor->EquipSlot(c.request);
    EXPECT_EQ(motor->equippedSlot(), c.expected);
    EXPECT_EQ(motor->equippedGun(), c.expected == 1 ? rifle : c.expected == 2 ? sniper : nullptr);
    // Only the equipped gun may be enabled; the other has to be switched off in the same call,
    // with no frame between.
    EXPECT_EQ(rifle->enabled(), c.expected == 1);
    EXPECT_EQ(sniper->enabled(), c.expected == 2);
  }
  EXPECT_EQ(rifle->owner(), &motor->gameObject()) << "its hits name the character as attacker";
}

struct MoveCase {
  const char* label;
  float speed;
  bool crouching;
  float reachedAfterOneSecond;
};

// 4 m/s at run speed towards a point 3 m away.
TEST_F(CharacterMotorTest, MovementHeadsForTheTargetAtRunOrWalkSpeedAndStopsThere) {
  // In one second the run would cover 4 m and is stopped at 3. The walk has half that speed and
  // reaches 2, and crouching halves it once more to 1.
  const MoveCase cases[] = {{"run", CharacterMotor::kRunSpeed, false, 3},
                            {"walk", CharacterMotor::kWalkSpeed, false, 2},
                            {"crouched walk", CharacterMotor::kWalkSpeed, true, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    WatchedMotor* motor = PlaceMotor({});
    motor->moveSpeed = 4;
    motor->SetCrouching(c.crouching);
    motor->MoveTo({3, 0, 0}, c.speed);
    Frames(60);
    EXPECT_NEAR(motor->transform().position().x, c.reachedAfterOneSecond, 0.01f);
    // With the 60 frames before, this makes 3.5 s, enough for the slowest case, which needs 3 s.
    // The position is compared exactly, so the last step must land on the target and not pass it.
    Frames(150);
    EXPECT_EQ(motor->transform().position(), (engine::Vector3{3, 0, 0}));
    EXPECT_FALSE(motor->isMoving());
    world.Destroy(&motor->gameObject());
    Frames(1);
  }
}

TEST_F(CharacterMotorTest, TheFireStepShootsTheEquippedGunAtTheAimPointUnlessBlocked) {
  engine::GameObject* wall = world.CreateObject("Wall");
  wall->transform().SetPosition({0, 1.5f, 10});
  wall->AddComponent<engine::BoxCollider>(engine::Vector3{4, 4, 1});
  HitLog* log = wall->AddComponent<HitLog>();
  WatchedMotor* motor = PlaceMotor({});
  motor->AimAt({0, 1.5f, 10});
  motor->SetFiring(true);
  // Firing is held with empty hands for half a second. That time must not be saved up: after
  // equipping, exactly five shots follow.
  Frames(30);
  EXPECT_EQ(motor->shots, 0) << "nothing equipped";
  motor->EquipSlot(1);
  Frames(30);
  EXPECT_EQ(motor->shots, 5) << "0.5 s at 10 shots a second";
  ASSERT_EQ(log->hits.size(), 5u);
  EXPECT_EQ(log->hits[0].attacker, &motor->gameObject());

  motor->SetWeaponBlocked(true);
  Frames(30);
  EXPECT_EQ(motor->shots, 5);
  motor->SetWeaponBlocked(false);
  HitRecord hit;
  // Half a second is 30 frames. After 24 the motor is still held; after 12 more, 0.6 s in all, it
  // must have fired again. The firing order itself was not withdrawn.
  hit.reactionDelay = 0.5f;
  motor->OnHitTaken(hit);
  Frames(24);
  EXPECT_EQ(motor->shots, 5) << "held in its hit reaction";
  Frames(12);
  EXPECT_GT(motor->shots, 5);
}

TEST_F(CharacterMotorTest, AReloadRequestGoesToTheEquippedGunUnlessTheHookRefusesIt) {
  WatchedMotor* motor = PlaceMotor({});
  motor->EquipSlot(1);
  motor->AimAt({0, 1.5f, 10});
  motor->SetFiring(true);
  // Spends a round first, so that the reload is asked for with a used magazine.
  Frames(1);
  motor->SetFiring(false);
  // The same call is made twice with only this switch changed, so the first refusal can come from
  // nothing but the hook.
  motor->allowReload = false;
  EXPECT_FALSE(motor->Reload());
  motor->allowReload = true;
  EXPECT_TRUE(motor->Reload());
  EXPECT_TRUE(motor->equippedGun()->isReloading());
}

TEST_F(CharacterMotorTest, AGrenadeIsTakenOutReadiedAndThrownOrCancelled) {
  WatchedMotor* motor = PlaceMotor({});
  motor->SetGrenadeTemplate({"grenade", GrenadeTemplate()});
  motor->grenades = 2;
  motor->AimAt({0, 0, 10});
  motor->allowGrenade = false;
  EXPECT_FALSE(motor->TakeOutGrenade()) << "the hook refused";
  motor->allowGrenade = true;
  EXPECT_EQ(motor->ThrowGrenade(), nullptr) << "nothing in hand";
  ASSERT_TRUE(motor->TakeOutGrenade());
  EXPECT_EQ(motor->ThrowGrenade(), nullptr) << "not readied";
  // Cancelling hands back a grenade that was only taken out. The count is still 2, because the
  // stock goes down at the throw and not at the taking out.
  motor->CancelGrenade();
  EXPECT_EQ(motor->grenadeState(), GrenadeState::None);
  EXPECT_EQ(motor->grenades, 2);

  ASSERT_TRUE(motor->TakeOutGrenade());
  ASSERT_TRUE(motor->ReadyGrenade());
  Grenade* grenade = motor->ThrowGrenade();
  ASSERT_NE(grenade, nullptr);
  EXPECT_TRUE(grenade->thrown());
  EXPECT_EQ(grenade->thrower(), &motor->gameObject());
  EXPECT_EQ(motor->grenades, 1);
  // The hook runs while thrown() is still false, although it is true by the time ThrowGrenade
  // returns.
  EXPECT_EQ(motor->events.back(), "throw before flight");
  const float startZ = grenade->transform().position().z;
  Frames(20);
  EXPECT_GT(grenade->transform().position().z, startZ + 1) << "it flies towards the aim point";
}

// The hook can allow a grenade the motor does not have. The throw must then leave the count at 0
// and not take it to -1.
TEST_F(CharacterMotorTest, AStockKeptElsewhereDecidesWhetherAGrenadeCanBeTakenOut) {
  WatchedMotor* motor = PlaceMotor({});
  motor->SetGrenadeTemplate({"grenade", GrenadeTemplate()});
  motor->AimAt({0, 0, 10});
  ASSERT_EQ(motor->grenades, 0);
  EXPECT_FALSE(motor->TakeOutGrenade()) << "by default the motor's own count decides";
  motor->stockElsewhere = true;
  ASSERT_TRUE(motor->TakeOutGrenade());
  ASSERT_TRUE(motor->ReadyGrenade());
  EXPECT_NE(motor->ThrowGrenade(), nullptr);
  EXPECT_EQ(motor->grenades, 0) << "the motor's own count does not go below 0";
}

TEST_F(CharacterMotorTest, DeathStopsTheMotorPushesTheBodyAndRunsTheFirstDeadFrameHookOnce) {
  WatchedMotor* motor = PlaceMotor({});
  // Both components write into one list, so that the place of "died" among the motor's hooks can
  // be checked.
  motor->gameObject().AddComponent<EventLog>()->events = &motor->events;
  Frames(1);
  EXPECT_EQ(motor->events, (std::vector<std::string>{"awake with health", "start"}));
  motor->events.clear();
  motor->MoveTo({10, 0, 0}, CharacterMotor::kRunSpeed);
  HitRecord hit;
  hit.damage = 500;
  // The normal points out of the struck surface, back towards where the hit came from, so the push
  // has to go the other way, along +z.
  hit.normal = {0, 0, -1};
  motor->gameObject().SendMessage("OnHit", engine::MessageArg::Record(hit));
  Frames(3);
  EXPECT_FALSE(motor->isAlive());
  EXPECT_FALSE(motor->isMoving());
  // The message arrives at once, before any frame runs. The first dead frame then calls both
  // hooks, the special one ahead of the ordinary one, and the two after it only the ordinary one.
  EXPECT_EQ(motor->events,
            (std::vector<std::string>{"died", "first dead frame", "dead frame", "dead frame", "dead frame"}));
  const engine::Rigidbody* body = motor->gameObject().GetComponent<engine::Rigidbody>();
  // In life the motor places the character itself; on death the body is handed over to physics, or
  // the push could not move it.
  EXPECT_FALSE(body->isKinematic());
  EXPECT_GT(body->velocity().z, 0) << "pushed away from the hit";
  EXPECT_FALSE(motor->TakeOutGrenade());
}

struct GroundCase {
  const char* label;
  bool ground;
  bool groundIsABody;
  float startHeight;
  float fallAcceleration;
  bool grounded;
  float height;
};

TEST_F(CharacterMotorTest, TheGroundRayFindsTheStaticWorldAndACharacterOffItFallsOrIsMarkedNotGrounded) {
  // Standing a little above or below the surface counts as grounded and the height is left alone:
  // 0.15 and -0.3 come back unchanged. With a fall acceleration of 0 a character off the ground is
  // marked but stays up. From 2 m the fall takes about 0.64 s, some 39 of the 60 frames, and must
  // end on the surface. In the last row the ground has a Rigidbody and is passed over.
  const GroundCase cases[] = {
      {"standing on it", true, false, 0, 9.81f, true, 0},
      {"hovering within the check", true, false, 0.15f, 9.81f, true, 0.15f},
      {"feet sunk a little into it", true, false, -0.3f, 9.81f, true, -0.3f},
      {"above it without falling", true, false, 1, 0, false, 1},
      {"above it, falling onto it", true, false, 2, 9.81f, true, 0},
      {"a body is no ground", true, true, 0, 0, false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    engine::GameObject* ground = PlaceBox("Ground", {0, -0.5f, 0}, {40, 1, 40}, c.groundIsABody);
    WatchedMotor* motor = PlaceMotor({0, c.startHeight, 0});
    motor->fallAcceleration = c.fallAcceleration;
    Frames(60);
    EXPECT_EQ(motor->isGrounded(), c.grounded);
    EXPECT_NEAR(motor->transform().position().y, c.height, 1e-4f);
    // Ground and character both go before the next row places its own, or the next ray could find
    // the old ground.
    world.Destroy(ground);
    world.Destroy(&motor->gameObject());
    Frames(1);
  }
}

TEST_F(CharacterMotorTest, WithNothingBelowAFallingCharacterKeepsFallingFaster) {
  WatchedMotor* motor = PlaceMotor({0, 10, 0});
  motor->fallAcceleration = 9.81f;
  Frames(30);
  const float afterHalfASecond = motor->transform().position().y;
  // After 0.5 s the fall is 0.5 * 9.81 * 0.25, about 1.23 m. The tolerance leaves room for the
  // error of moving in steps of a frame.
  EXPECT_NEAR(afterHalfASecond, 10 - 0.5f * 9.81f * 0.25f, 0.1f);
  Frames(30);
  // The second half second must cover more than the first did; at a steady speed the two would be
  // equal.
  EXPECT_LT(motor->transform().position().y, afterHalfASecond - (10 - afterHalfASecond)) << "it gathers speed";
  EXPECT_FALSE(motor->isGrounded());
}

struct RollCase {
  RollDirection direction;
  engine::Vector3 expected;
};

// Turned to face +x, the character's own left is +z, its right -z and its back -x.
TEST_F(CharacterMotorTest, ARollDashesToTheCharactersOwnSideOrBackOverTheRollDistanceInTheRollTime) {
  const RollCase cases[] = {{RollDirection::Left, {0, 0, 3}},
                            {RollDirection::Right, {0, 0, -3}},
                            {RollDirection::Back, {-3, 0, 0}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.direction));
    WatchedMotor* motor = PlaceMotor({});
    // Turned away from the default heading, so that a roll along the world's axes instead of the
    // character's own would end in the wrong place.
    motor->transform().SetEulerAngles({0, 90, 0});
    motor->rollDistance = 3;
    motor->rollDuration = 0.5f;
    ASSERT_TRUE(motor->Roll(c.direction));
    EXPECT_FALSE(motor->Roll(c.direction)) << "already rolling";
    // Half of the 30 frames a roll of 0.5 s lasts, so 1.5 of the 3 m should be behind it: the dash
    // has an even speed. The next 16 frames go one past the end, to let it finish.
    Frames(15);
    EXPECT_TRUE(motor->isRolling());
    EXPECT_NEAR(engine::Distance(motor->transform().position(), c.expected * 0.5f), 0, 0.01f);
    Frames(16);
    EXPECT_FALSE(motor->isRolling());
    EXPECT_NEAR(engine::Distance(motor->transform().position(), c.expected), 0, 1e-4f);
    world.Destroy(&motor->gameObject());
    Frames(1);
  }
}

TEST_F(CharacterMotorTest, ARollStopsShortOfAWallAndFiresNothingMeanwhile) {
  // A box 0.2 thick centred at x = 2 has its near face at 1.9. Facing +z, the character's right is
  // +x, so it rolls straight at that face and must stop 0.4 short of it, at 1.5.
  PlaceBox("Wall", {2, 1, 0}, {0.2f, 2, 4});
  WatchedMotor* motor = PlaceMotor({});
  motor->EquipSlot(1);
  motor->AimAt({0, 1.5f, 10});
  motor->SetFiring(true);
  ASSERT_TRUE(motor->Roll(RollDirection::Right));
  Frames(15);
  EXPECT_TRUE(motor->isRolling());
  EXPECT_EQ(motor->shots, 0);
  // The roll still lasts its full time after the wall has stopped it. Firing was ordered all
  // along, so it has to resume by itself afterwards.
  Frames(16);
  EXPECT_FALSE(motor->isRolling());
  EXPECT_NEAR(motor->transform().position().x, 1.9f - 0.4f, 1e-4f) << "clear of the wall's face at x = 1.9";
  Frames(6);
  EXPECT_GT(motor->shots, 0) << "firing again once the roll ended";
}

struct ClimbCase {
  const char* label;
  engine::Vector3 centre;
  engine::Vector3 size;
  bool body;
  bool found;
};

// Aiming along +z from the origin; knee rays at 0.5 m reach 1 m, head rays at 1.6 m.
TEST_F(CharacterMotorTest, AClimbTargetIsALowShallowStaticObstacleWithinReach) {
  // The low wall reaches from z = 0.8 to 1.2 and up to 0.8: the knee ray meets it within 1 m and
  // the head ray passes above. The tall one stops the head ray too. The deep block also begins at
  // 0.8 but runs on to 3.8, and the one out of reach begins at 1.8. The crate has the measures of
  // the first wall, so only its Rigidbody rules it out.
  const ClimbCase cases[] = {
      {"a low wall", {0, 0.4f, 1}, {2, 0.8f, 0.4f}, false, true},
      {"a wall as tall as a man", {0, 1, 1}, {2, 2, 0.4f}, false, false},
      {"a block too deep to get over", {0, 0.4f, 2.3f}, {2, 0.8f, 3}, false, false},
      {"a low wall out of reach", {0, 0.4f, 2}, {2, 0.8f, 0.4f}, false, false},
      {"a crate that moves by physics", {0, 0.4f, 1}, {2, 0.8f, 0.4f}, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    engine::GameObject* obstacle = PlaceBox("Obstacle", c.centre, c.size, c.body);
    WatchedMotor* motor = PlaceMotor({});
    motor->AimAt({0, 1.5f, 10});
    EXPECT_EQ(motor->FindClimbTarget(0), c.found);
    EXPECT_EQ(motor->climbTarget().has_value(), c.found);
    if (c.found) {
      EXPECT_EQ(motor->climbTarget()->obstacle.get(), obstacle);
      // The landing lies 0.4 beyond the far face at z = 1.2, at the height the climb started from.
      EXPECT_NEAR(engine::Distance(motor->climbTarget()->landing, {0, 0, 1.2f + 0.4f}), 0, 1e-4f);
    }
    world.Destroy(obstacle);
    world.Destroy(&motor->gameObject());
    Frames(1);
  }
}

TEST_F(CharacterMotorTest, AClimbCarriesTheCharacterOverToTheLandingWhileTheSharedCustomActionFlagIsSet) {
  PlaceGround();
  PlaceBox("LowWall", {0, 0.4f, 1}, {2, 0.8f, 0.4f});
  WatchedMotor* motor = PlaceMotor({});
  motor->EquipSlot(1);
  motor->AimAt({0, 1.5f, 10});
  motor->SetFiring(true);
  // A climb needs a target that an earlier search has stored; calling it alone does not search.
  EXPECT_FALSE(motor->Climb()) << "nothing found yet";
  ASSERT_TRUE(motor->FindClimbTarget(0));
  ASSERT_TRUE(motor->Climb());
  // The flag is up as soon as Climb returns, before any frame has run.
  EXPECT_TRUE(world.Subsystem<SharedActionFlags>().customAction());
  EXPECT_FALSE(motor->Roll(RollDirection::Left)) << "busy climbing";
  // 24 frames are 0.4 s, in the middle of the climb, when the character must be above the wall's
  // top at 0.8. After 49 it has landed, the target is used up and the flag is released.
  Frames(24);
  EXPECT_TRUE(motor->isClimbing());
  EXPECT_GT(motor->transform().position().y, 0.8f) << "over the top";
  EXPECT_EQ(motor->shots, 0) << "no firing during the climb";
  Frames(25);
  EXPECT_FALSE(motor->isClimbing());
  EXPECT_FALSE(world.Subsystem<SharedActionFlags>().customAction());
  EXPECT_FALSE(motor->climbTarget().has_value());
  EXPECT_NEAR(engine::Distance(motor->transform().position(), {0, 0, 1.6f}), 0, 1e-4f);
  // The ground check needs a frame of its own after the landing before it can report the ground.
  Frames(1);
  EXPECT_TRUE(motor->isGrounded());
}

// The flag lives in the world and not on the character, so one left set would outlast the
// character that set it. Both ways of breaking off a climb must release it at once; no frame is
// run before the check.
TEST_F(CharacterMotorTest, DeathOrDeactivationDuringAClimbClearsTheSharedCustomActionFlag) {
  for (const bool dies : {true, false}) {
    SCOPED_TRACE(dies ? "dies" : "deactivated");
    engine::GameObject* wall = PlaceBox("LowWall", {0, 0.4f, 1}, {2, 0.8f, 0.4f});
    WatchedMotor* motor = PlaceMotor({});
    motor->AimAt({0, 1.5f, 10});
    ASSERT_TRUE(motor->FindClimbTarget(0));
    ASSERT_TRUE(motor->Climb());
    Frames(5);
    if (dies) {
      motor->OnDied();
    } else {
      motor->gameObject().SetActive(false);
    }
    EXPECT_FALSE(motor->isClimbing());
    EXPECT_FALSE(world.Subsystem<SharedActionFlags>().customAction());
    world.Destroy(wall);
    world.Destroy(&motor->gameObject());
    Frames(1);
  }
}

TEST_F(CharacterMotorTest, ACopyOfAClimbingCharacterDoesNotClimbNorHoldTheSharedFlag) {
  PlaceBox("LowWall", {0, 0.4f, 1}, {2, 0.8f, 0.4f});
  WatchedMotor* motor = PlaceMotor({});
  motor->AimAt({0, 1.5f, 10});
  ASSERT_TRUE(motor->FindClimbTarget(0));
  ASSERT_TRUE(motor->Climb());
  Frames(5);
  // Copied in mid-climb on purpose. The copy took no share of the flag, so it must not be
  // climbing, and destroying it must not release a share it does not have.
  engine::GameObject* copy = world.Instantiate(motor->gameObject());
  EXPECT_FALSE(copy->GetComponent<WatchedMotor>()->isClimbing());
  Frames(60);
  EXPECT_FALSE(world.Subsystem<SharedActionFlags>().customAction());
  world.Destroy(copy);
  Frames(1);
  // The first climb ended at z = 1.6, so the wall is now found by searching opposite to the aim.
  // Had the copy released the flag once too often, the count would stand at -1 and this climb
  // would bring it only to 0, which reads as not set.
  ASSERT_TRUE(motor->FindClimbTarget(180)) << "the wall is behind it now";
  ASSERT_TRUE(motor->Climb());
  EXPECT_TRUE(world.Subsystem<SharedActionFlags>().customAction()) << "the count is still right";
  motor->OnDied();
  EXPECT_FALSE(world.Subsystem<SharedActionFlags>().customAction());
}

TEST_F(CharacterMotorTest, ClimbOrRollSearchesAtTheDirectionsAngleFromTheAimAndRollsWhenNothingIsThere) {
  PlaceGround();
  // Aiming along +z, the aim's left (−90°) is −x, where the low wall stands.
  PlaceBox("LowWall", {-1, 0.4f, 0}, {0.4f, 0.8f, 2});
  WatchedMotor* motor = PlaceMotor({});
  motor->AimAt({0, 1.5f, 10});
  EXPECT_EQ(CharacterMotor::AimAngleOffset(RollDirection::Left), -90);
  EXPECT_EQ(CharacterMotor::AimAngleOffset(RollDirection::Right), 90);
  EXPECT_EQ(CharacterMotor::AimAngleOffset(RollDirection::Back), 180);
  ASSERT_TRUE(motor->ClimbOrRoll(RollDirection::Left));
  EXPECT_TRUE(motor->isClimbing()) << "the wall is within reach at −x";
  Frames(60);
  // The wall spans x from -1.2 to -0.8, so the landing is 0.4 past its far face, at -1.6.
  EXPECT_NEAR(motor->transform().position().x, -1.2f - 0.4f, 1e-4f);
  ASSERT_TRUE(motor->ClimbOrRoll(RollDirection::Back));
  EXPECT_TRUE(motor->isRolling()) << "nothing to climb behind";
  Frames(40);
  // The roll follows the character's own back, still -z. Seen from x = -1.6 the aim point is no
  // longer straight ahead, and a roll opposite to the aim would end short of -3 in z.
  EXPECT_NEAR(motor->transform().position().z, -3, 1e-4f);
}

TEST_F(CharacterMotorTest, ADoubleTapTimerIsSetToTheDelayByAPressAndCountsDownInScaledTime) {
  WatchedMotor* motor = PlaceMotor({});
  motor->doubleTapDelay = 1.5f;
  motor->StartDoubleTapTimer(RollDirection::Left);
  EXPECT_EQ(motor->doubleTapTimer(RollDirection::Left), 1.5f);
  Frames(30);
  EXPECT_NEAR(motor->doubleTapTimer(RollDirection::Left), 1, 1e-4f);
  EXPECT_EQ(motor->doubleTapTimer(RollDirection::Right), 0) << "each direction has its own";
  EXPECT_EQ(motor->doubleTapTimer(RollDirection::Back), 0);
  world.SetTimeScale(0.5f);
  // Half a second of frames at half speed takes off 0.25, from 1 to 0.75.
  Frames(30);
  EXPECT_NEAR(motor->doubleTapTimer(RollDirection::Left), 0.75f, 1e-4f);
  motor->StartDoubleTapTimer(RollDirection::Left);
  EXPECT_EQ(motor->doubleTapTimer(RollDirection::Left), 1.5f) << "a press sets it afresh";
  world.SetTimeScale(1);
  // Two seconds for a timer of 1.5: it has to stop at exactly 0 and not run on to -0.5.
  Frames(120);
  EXPECT_EQ(motor->doubleTapTimer(RollDirection::Left), 0);
}

TEST_F(CharacterMotorTest, TheFireStepHookCanStopFiringForAFrameAndEndsTheAimFromCover) {
  WatchedMotor* motor = PlaceMotor({});
  motor->EquipSlot(1);
  motor->AimAt({0, 1.5f, 10});
  motor->SetInCover(true);
  motor->SetFiring(true);
  Frames(1);
  EXPECT_TRUE(motor->isAimingFromCover());
  EXPECT_EQ(motor->shots, 1);
  // The firing order stays on while the hook refuses. The aim from cover must end all the same,
  // and it comes back together with the next shot in the first frame the hook allows, the gun
  // having long been ready again.
  motor->allowFireStep = false;
  Frames(30);
  EXPECT_FALSE(motor->isAimingFromCover());
  EXPECT_EQ(motor->shots, 1);
  motor->allowFireStep = true;
  Frames(1);
  EXPECT_TRUE(motor->isAimingFromCover()) << "back to aiming from cover the next frame it may fire";
  EXPECT_EQ(motor->shots, 2);
  motor->SetFiring(false);
  Frames(1);
  EXPECT_FALSE(motor->isAimingFromCover());
}

TEST_F(CharacterMotorTest, ADeadCharacterDropsCrouchAndWeaponBlockAndStillTracksTheGround) {
  PlaceGround();
  WatchedMotor* motor = PlaceMotor({});
  motor->SetWeaponBlocked(true);
  // Tells the motor of the death directly, without a hit. The cleanup and the ground check are
  // then looked for in the dead frames that follow.
  motor->OnDied();
  Frames(2);
  EXPECT_FALSE(motor->isWeaponBlocked());
  EXPECT_FALSE(motor->isCrouching());
  EXPECT_TRUE(motor->isGrounded());
}

}  // namespace
}  // namespace framework
