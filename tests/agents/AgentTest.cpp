/*
 * Drives an agent in a world that is stepped by hand and checks its health, temperament, movement,
 * shots and death. The fixture builds the player first; each test that uses the boss then calls
 * PlaceBoss, which wires it to that player and activates it. Hit feeds damage in as if the player
 * had dealt it, and Frames lets the boss act on the result. Small recording components on both
 * objects note which hooks and messages arrived, so the tests can check order as well as outcome.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "agents/Agent.h"
#include "agents/AgentComponents.h"
#include "agents/CombatTextPopup.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Log.h"
#include "engine/scenes/ComponentRegistry.h"

namespace agents {
namespace {

constexpr double kFrame = 1.0 / 60;

// Records what its two hook points saw when they ran.
class HookedAgent : public Agent {
 public:
  // A count rather than a flag, so that a second initialization would show up as 2.
  int initialized = 0;
  int healthAtInitialization = 0;
  int fleeDecisions = 0;
  // Starts at the opposite of what the flee test expects, so the check on Cowardly cannot pass
  // unless the hook really ran.
  Courage courageAtFlee = Courage::Brave;
  AgentState stateAtFlee = AgentState::Idle;
  std::vector<std::string>* deathEvents = nullptr;

 protected:
  void OnAgentInitialized() override {
    ++initialized;
    // Copies the health at this moment, since reading it after activation could not tell whether
    // it was set before or after the hook.
    healthAtInitialization = health();
  }
  void OnFleeDecided() override {
    ++fleeDecisions;
    courageAtFlee = courage();
    stateAtFlee = state();
  }
  void OnAgentDied() override {
    // The text depends on alive(), so comparing the event list also proves that the agent already
    // counts as dead when the hook runs.
    if (deathEvents) deathEvents->push_back(alive() ? "hook while alive" : "hook");
  }
};

// On the boss's object: records the death message.
class DeathListener : public engine::Component {
 public:
  static void Describe(engine::ComponentType::Builder& type) {
    type.Operation<&DeathListener::OnAgentDied>(Agent::kDiedMessage);
  }
  // Uses events without a null check, so a test must set the pointer before the boss can die.
  void OnAgentDied() { events->push_back("message"); }
  std::vector<std::string>* events = nullptr;
};

// Adds up the shots that reach the player.
class ShotCounter : public engine::Component {
 public:
  static void Describe(engine::ComponentType::Builder& type) {
    type.Operation<&ShotCounter::OnAgentShot>(Agent::kShotMessage);
  }
  // Sums damage instead of counting calls, which lets a test check the number of shots and the
  // damage of each in one comparison.
  void OnAgentShot(int damage) { taken += damage; }
  int taken = 0;
};

// A player standing at the origin and a boss with 100 health that flees at a quarter of it,
// `distance` away along x.
class AgentTest : public ::testing::Test {
 protected:
  // Must run before Hit or DistanceToPlayer, which use boss unchecked. The object stays inactive
  // while it is set up, so that the agent initializes on SetActive(true) with these values already
  // in place; activating it earlier would run the hook before the starting health is set.
  void PlaceBoss(float distance) {
    engine::GameObject* object = world.CreateObject("Boss");
    object->SetActive(false);
    object->transform().SetPosition({distance, 0, 0});
    object->AddComponent<engine::CapsuleCollider>();
    boss = object->AddComponent<HookedAgent>();
    boss->SetStartingHealth(100);
    boss->SetFleePercentage(0.25f);
    boss->eyeHeight = 0.5f;
    // The player's capsule is added without moving its centre, so the boss aims at the height of
    // the player's own position.
    boss->aimHeight = 0;
    boss->SetTarget(&player->transform());
    object->SetActive(true);
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) world.Step(kFrame);
  }
  float DistanceToPlayer() const {
    return engine::Distance(boss->transform().position(), player->transform().position());
  }
  void Hit(int amount, bool critical = false) {
    boss->Damage(amount, AttackerType::Player, &player->transform(), 400, critical);
  }

  // Declared first because the members below are built from it in declaration order.
  engine::World world;
  engine::PhysicsWorld& physics = world.Subsystem<engine::PhysicsWorld>();
  // Before `player`, whose initializer sets it.
  ShotCounter* shots = nullptr;
  engine::GameObject* player = [this] {
    engine::GameObject* made = world.CreateObject("Player");
    made->AddComponent<engine::CapsuleCollider>();
    shots = made->AddComponent<ShotCounter>();
    return made;
  }();
  HookedAgent* boss = nullptr;
};

TEST_F(AgentTest, StartsAggressiveAndBraveWithItsStartingHealthBeforeTheHookRuns) {
  PlaceBoss(5);
  EXPECT_EQ(boss->health(), 100);
  EXPECT_EQ(boss->aggression(), Aggression::Aggressive);
  EXPECT_EQ(boss->courage(), Courage::Brave);
  EXPECT_EQ(boss->initialized, 1);
  EXPECT_EQ(boss->healthAtInitialization, 100);
}

TEST_F(AgentTest, TheDamageEntryPointTakesHealthAndRemembersTheAttacker) {
  // Health is what should remain of 100, the starting health these agents have without being given
  // one. A critical 10 counts as 20 and leaves 80. Doubling the largest int would overflow, so the
  // last case checks that the result still ends at 0 and does not wrap round to a gain.
  struct Case {
    const char* label;
    int amount;
    bool critical;
    int health;
  } const cases[] = {
      {"plain", 10, false, 90},
      {"critical doubles", 10, true, 80},
      {"nothing", 0, false, 100},
      {"more than it has", std::numeric_limits<int>::max(), true, 0},
  };
  for (const Case& c : cases) {
    // A new world for each case, so that neither damage nor a remembered attacker carries over
    // from the one before.
    engine::World fresh;
    engine::GameObject* object = fresh.CreateObject("Boss");
    object->SetActive(false);
    auto* agent = object->AddComponent<Agent>();
    engine::GameObject* shooter = fresh.CreateObject("Shooter");
    object->SetActive(true);
    agent->Damage(c.amount, AttackerType::Player, &shooter->transform(), 0, c.critical);
    EXPECT_EQ(agent->health(), c.health) << c.label;
    EXPECT_EQ(agent->lastAttackerType(), AttackerType::Player) << c.label;
    EXPECT_EQ(agent->lastAttacker(), &shooter->transform()) << c.label;
    EXPECT_EQ(agent->target(), &shooter->transform()) << c.label << ": an agent without target turns on its attacker";
  }
}

TEST_F(AgentTest, RefusesBadValuesWithALogLine) {
  PlaceBoss(5);
  engine::LogCapture log;
  Hit(-5);
  boss->SetStartingHealth(0);
  boss->SetFleePercentage(1.5f);
  EXPECT_EQ(boss->health(), 100);
  EXPECT_EQ(boss->startingHealth(), 100);
  // Exact comparison works here because 0.25 has an exact binary form.
  EXPECT_EQ(boss->fleePercentage(), 0.25f);
  EXPECT_TRUE(log.Contains("damage -5 is negative"));
  EXPECT_TRUE(log.Contains("starting health 0 is below 1"));
  EXPECT_TRUE(log.Contains("is not a share from 0 to 1"));
}

TEST_F(AgentTest, FleesOnceItsHealthFallsToItsFleePercentage) {
  PlaceBoss(5);
  // The threshold is 0.25 * 100 = 25. This hit leaves 30, and the next one of 5 lands exactly on
  // 25, which already counts as low enough.
  Hit(70);
  EXPECT_EQ(boss->fleeDecisions, 0) << "30 of 100 is above a quarter";
  EXPECT_EQ(boss->courage(), Courage::Brave);

  Hit(5);
  EXPECT_EQ(boss->fleeDecisions, 1) << "25 of 100 is exactly a quarter";
  EXPECT_EQ(boss->aggression(), Aggression::Cautious);
  EXPECT_EQ(boss->courage(), Courage::Cowardly);
  EXPECT_EQ(boss->courageAtFlee, Courage::Cowardly) << "the hook sees the turned temperament";
  EXPECT_NE(boss->stateAtFlee, AgentState::Fleeing) << "the hook runs before the agent starts running";
  EXPECT_EQ(boss->state(), AgentState::Fleeing);

  // Health goes on to 20 and 15, both under the threshold, yet the decision to flee is made once.
  Hit(5);
  Hit(5);
  EXPECT_EQ(boss->fleeDecisions, 1);
  const float before = DistanceToPlayer();
  // Half a second, in which the boss has to gain more than one unit of distance.
  Frames(30);
  EXPECT_GT(DistanceToPlayer(), before + 1);
  EXPECT_EQ(boss->state(), AgentState::Fleeing);
}

TEST_F(AgentTest, DiesAtZeroAndStopsFighting) {
  PlaceBoss(5);
  // More damage than health, so this also checks that health stops at 0. The result lies below the
  // flee threshold too, which makes death and flight compete for the same hit.
  Hit(150);
  EXPECT_EQ(boss->health(), 0);
  EXPECT_FALSE(boss->alive());
  EXPECT_EQ(boss->state(), AgentState::Dead);
  EXPECT_EQ(boss->fleeDecisions, 0) << "the killing hit is no reason to flee";

  Hit(10);
  EXPECT_EQ(boss->health(), 0);
  // Taken after the extra hit, so the exact comparison below covers two seconds in which a dead
  // boss may neither move nor shoot.
  const engine::Vector3 where = boss->transform().position();
  Frames(120);
  EXPECT_EQ(boss->shotsFired(), 0);
  EXPECT_EQ(boss->transform().position(), where);
}

TEST_F(AgentTest, DeathSendsItsMessageThenRunsItsHookOnceOnlyOnTheKillingHit) {
  PlaceBoss(5);
  std::vector<std::string> events;
  boss->deathEvents = &events;
  // The listener joins an already active boss and gets its list in the same statement, before any
  // hit can send the message.
  boss->gameObject().AddComponent<DeathListener>()->events = &events;
  Hit(60);
  EXPECT_TRUE(events.empty()) << "a hit that does not kill";
  // 100 - 60 - 40 = 0, so this is the killing hit. The list must hold the message first and the
  // hook second.
  Hit(40);
  EXPECT_EQ(events, (std::vector<std::string>{"message", "hook"}));
  Hit(40);
  Frames(10);
  EXPECT_EQ(events.size(), 2u) << "a dead agent does not die again";
}

TEST_F(AgentTest, TheKillingHitThrowsTheBodyAwayFromTheAttacker) {
  PlaceBoss(5);
  auto* body = boss->gameObject().AddComponent<engine::Rigidbody>();
  // Kinematic and without gravity, so that the body has no motion of its own before the kill and
  // any velocity afterwards comes from the throw.
  body->SetIsKinematic(true);
  body->SetUseGravity(false);
  Hit(100);
  // The velocity is read after a step, so that physics has run on the body since the kill. Away
  // from a player at 0, for a boss at 5, means towards +x.
  Frames(1);
  EXPECT_FALSE(body->isKinematic());
  EXPECT_GT(body->velocity().x, 0.0f) << "the player stands at -x of the boss";
}

TEST_F(AgentTest, ApproachesToAttackRangeThenShootsThePlayer) {
  PlaceBoss(20);
  boss->attackRange = 8;
  boss->moveSpeed = 4;
  boss->shotInterval = 0.5f;
  boss->shotDamage = 7;
  // Half a second at speed 4 covers about 2 of the 12 units between 20 and the attack range of 8,
  // so the boss must still be on its way.
  Frames(30);
  EXPECT_EQ(boss->state(), AgentState::Approaching);
  EXPECT_LT(DistanceToPlayer(), 20.0f);
  // Brings the total to 4.5 seconds. The walk takes 12 / 4 = 3 of them, and the remaining 1.5
  // seconds at one shot per 0.5 leave room for at least three shots.
  Frames(240);
  EXPECT_NEAR(DistanceToPlayer(), 8.0f, 1e-3f) << "it stops at its attack range";
  EXPECT_EQ(boss->state(), AgentState::Shooting);
  EXPECT_GE(boss->shotsFired(), 3);
  EXPECT_EQ(boss->shotsHit(), boss->shotsFired());
  EXPECT_EQ(shots->taken, 7 * boss->shotsFired());
}

TEST_F(AgentTest, AWallBetweenThemStopsItsShots) {
  PlaceBoss(6);
  engine::GameObject* wall = world.CreateObject("Wall");
  wall->transform().SetPosition({3, 0, 0});
  // Stands halfway between the two and reaches well above the eye height of 0.5, so it cuts the
  // line of fire. The boss is expected to keep firing, with each shot ending at the wall.
  wall->AddComponent<engine::BoxCollider>(engine::Vector3{0.5f, 4, 4});
  Frames(180);
  EXPECT_GE(boss->shotsFired(), 2);
  EXPECT_EQ(boss->shotsHit(), 0);
  EXPECT_EQ(shots->taken, 0);
}

TEST(AgentComponentsTest, RegistersThePackagesSceneTypes) {
  engine::ComponentRegistry registry;
  RegisterAgentComponents(registry);
  const engine::ComponentType* agent = registry.Find(engine::TypeOf<Agent>().name());
  // Fatal on failure, because the loop below uses the pointer.
  ASSERT_NE(agent, nullptr);
  // Fields are looked up by the text they were registered under, so renaming one in the
  // registration fails here.
  for (const char* field : {"startingHealth", "fleePercentage", "target", "attackRange", "shotDamage"}) {
    EXPECT_NE(agent->FindField(field), nullptr) << field;
  }
  EXPECT_NE(registry.Find(engine::TypeOf<CombatTextPopup>().name()), nullptr);
}

}  // namespace
}  // namespace agents
