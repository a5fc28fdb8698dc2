#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "framework/CharacterMotor.h"
#include "tests/framework/FrameworkScene.h"

namespace framework {
namespace {

using testing::FrameworkScene;
using testing::HitLog;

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
  bool allowReload = true;
  int shots = 0;

 protected:
  void OnMotorAwake() override { events.push_back(health() ? "awake with health" : "awake"); }
  void OnMotorStart() override { events.push_back("start"); }
  void OnDeadFrame() override { events.push_back("dead frame"); }
  void OnFirstDeadFrame() override { events.push_back("first dead frame"); }
  bool OnGrenadeTakeOutRequested() override { return allowGrenade; }
  void OnGrenadeThrow(Grenade& grenade) override {
    events.push_back(grenade.thrown() ? "throw after flight" : "throw before flight");
  }
  bool OnReloadRequested() override { return allowReload; }
  void OnFireStep(bool fired) override { shots += fired ? 1 : 0; }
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
      gun->SetFireRate(10);
      weapons.emplace_back(gun);
    }
    WatchedMotor* motor = soldier.AddComponent<WatchedMotor>();
    motor->SetWeapons(std::move(weapons));
    soldier.SetActive(true);
    return motor;
  }

  std::shared_ptr<engine::GameObject> GrenadeTemplate() {
    auto grenade = engine::GameObject::Create("Grenade");
    grenade->AddComponent<engine::SphereCollider>(0.05f);
    grenade->AddComponent<engine::Rigidbody>();
    grenade->AddComponent<Grenade>()->SetFuse(5);
    return grenade;
  }
};

struct SlotCase {
  int from;
  int request;
  int expected;
};

TEST_F(CharacterMotorTest, WeaponSlotsCountFromOneBelowOneUnequipsAndBeyondIsIgnored) {
  const SlotCase cases[] = {{0, 1, 1}, {1, 2, 2}, {2, 1, 1}, {2, 0, 0}, {1, -3, 0}, {1, 3, 1}, {0, 99, 0}};
  WatchedMotor* motor = PlaceMotor({});
  Gun* rifle = world.Find("Player/Rifle")->GetComponent<Gun>();
  Gun* sniper = world.Find("Player/Sniper")->GetComponent<Gun>();
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.from) + " -> " + std::to_string(c.request));
    motor->EquipSlot(c.from);
    ASSERT_EQ(motor->equippedSlot(), c.from);
    motor->EquipSlot(c.request);
    EXPECT_EQ(motor->equippedSlot(), c.expected);
    EXPECT_EQ(motor->equippedGun(), c.expected == 1 ? rifle : c.expected == 2 ? sniper : nullptr);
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
  const MoveCase cases[] = {{"run", CharacterMotor::kRunSpeed, false, 3},
                            {"walk", CharacterMotor::kWalkSpeed, false, 2},
                            {"crouched walk", CharacterMotor::kWalkSpeed, true, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    WatchedMotor* motor = PlaceMotor({});
    motor->SetMoveSpeed(4);
    motor->SetCrouching(c.crouching);
    motor->MoveTo({3, 0, 0}, c.speed);
    Frames(60);
    EXPECT_NEAR(motor->transform().position().x, c.reachedAfterOneSecond, 0.01f);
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
  Frames(1);
  motor->SetFiring(false);
  motor->allowReload = false;
  EXPECT_FALSE(motor->Reload());
  motor->allowReload = true;
  EXPECT_TRUE(motor->Reload());
  EXPECT_TRUE(motor->equippedGun()->isReloading());
}

TEST_F(CharacterMotorTest, AGrenadeIsTakenOutReadiedAndThrownOrCancelled) {
  WatchedMotor* motor = PlaceMotor({});
  motor->SetGrenadeTemplate({"grenade", GrenadeTemplate()});
  motor->SetGrenades(2);
  motor->AimAt({0, 0, 10});
  motor->allowGrenade = false;
  EXPECT_FALSE(motor->TakeOutGrenade()) << "the hook refused";
  motor->allowGrenade = true;
  EXPECT_EQ(motor->ThrowGrenade(), nullptr) << "nothing in hand";
  ASSERT_TRUE(motor->TakeOutGrenade());
  EXPECT_EQ(motor->ThrowGrenade(), nullptr) << "not readied";
  motor->CancelGrenade();
  EXPECT_EQ(motor->grenadeState(), GrenadeState::None);
  EXPECT_EQ(motor->grenades(), 2);

  ASSERT_TRUE(motor->TakeOutGrenade());
  ASSERT_TRUE(motor->ReadyGrenade());
  Grenade* grenade = motor->ThrowGrenade();
  ASSERT_NE(grenade, nullptr);
  EXPECT_TRUE(grenade->thrown());
  EXPECT_EQ(grenade->thrower(), &motor->gameObject());
  EXPECT_EQ(motor->grenades(), 1);
  EXPECT_EQ(motor->events.back(), "throw before flight");
  const float startZ = grenade->transform().position().z;
  Frames(20);
  EXPECT_GT(grenade->transform().position().z, startZ + 1) << "it flies towards the aim point";
}

TEST_F(CharacterMotorTest, DeathStopsTheMotorPushesTheBodyAndRunsTheFirstDeadFrameHookOnce) {
  WatchedMotor* motor = PlaceMotor({});
  motor->gameObject().AddComponent<EventLog>()->events = &motor->events;
  Frames(1);
  EXPECT_EQ(motor->events, (std::vector<std::string>{"awake with health", "start"}));
  motor->events.clear();
  motor->MoveTo({10, 0, 0}, CharacterMotor::kRunSpeed);
  HitRecord hit;
  hit.damage = 500;
  hit.normal = {0, 0, -1};
  motor->gameObject().SendMessage("OnHit", engine::MessageArg::Record(hit));
  Frames(3);
  EXPECT_FALSE(motor->isAlive());
  EXPECT_FALSE(motor->isMoving());
  EXPECT_EQ(motor->events,
            (std::vector<std::string>{"died", "first dead frame", "dead frame", "dead frame", "dead frame"}));
  const engine::Rigidbody* body = motor->gameObject().GetComponent<engine::Rigidbody>();
  EXPECT_FALSE(body->isKinematic());
  EXPECT_GT(body->velocity().z, 0) << "pushed away from the hit";
  EXPECT_FALSE(motor->TakeOutGrenade());
}

}  // namespace
}  // namespace framework
