#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Log.h"
#include "framework/PlayerInput.h"
#include "game/combat/onController.h"

namespace game {
namespace {

constexpr double kFrame = 1.0 / 60;
constexpr engine::Vector3 kZoneCentre{5, 0.5f, 5};

// An input zone (a trigger box whose centre sits 0.5 above its object) and a walker with a
// PlayerInput, standing far off.
class InputZoneWorld : public ::testing::Test {
 protected:
  InputZoneWorld() {
    engine::GameObject* zone = world.CreateObject("Zone");
    zone->transform().SetPosition({5, 0, 5});
    auto* box = zone->AddComponent<engine::BoxCollider>(engine::Vector3{2, 2, 2});
    box->SetCenter({0, 0.5f, 0});
    box->SetIsTrigger(true);
    zone->AddComponent<onController>();
    walker = world.CreateObject("Walker");
    walker->SetTag("Player");
    walker->transform().SetPosition({50, 0, 50});
    walker->AddComponent<engine::CapsuleCollider>(0.3f, 1.8f);
    input = walker->AddComponent<framework::PlayerInput>();
    input->SetEnabled(false);
  }

  // Two frames, so that a fixed physics step has seen the move.
  void MoveTo(engine::Vector3 position) {
    walker->transform().SetPosition(position);
    world.Step(kFrame);
    world.Step(kFrame);
  }

  engine::LogCapture log;
  engine::World world;
  engine::GameObject* walker = nullptr;
  framework::PlayerInput* input = nullptr;
};

// Leaving the zone gives the player its input back, also when it never lost it.
TEST_F(InputZoneWorld, LeavingTheZoneEnablesThePlayersInput) {
  for (const bool enabledBefore : {false, true}) {
    SCOPED_TRACE(enabledBefore);
    input->SetEnabled(enabledBefore);
    MoveTo({5, 0, 5.5f});
    EXPECT_EQ(input->enabled(), enabledBefore) << "entering gives nothing back";
    MoveTo({50, 0, 50});
    EXPECT_TRUE(input->enabled());
    EXPECT_EQ(log.Count("Enabling InputController"), 1);
    log.Clear();
  }
}

struct EntryCase {
  const char* label;
  engine::Vector3 at;
  int lines;
};

// Entering only reports a player standing exactly at the zone's centre.
TEST_F(InputZoneWorld, EnteringAtTheCentreOnlyReports) {
  const EntryCase cases[] = {{"at the centre", kZoneCentre, 1}, {"off the centre", {5.2f, 0.5f, 5}, 0}};
  for (const EntryCase& c : cases) {
    SCOPED_TRACE(c.label);
    MoveTo(c.at);
    EXPECT_EQ(log.Count("Enabling InputController"), c.lines);
    EXPECT_FALSE(input->enabled());
    walker->SetActive(false);
    world.Step(kFrame);
    walker->SetActive(true);
    MoveTo({50, 0, 50});
    log.Clear();
  }
}

// Others leaving the zone, or a player without input, change nothing.
TEST_F(InputZoneWorld, OthersLeavingChangeNothing) {
  walker->SetTag("Enemy");
  MoveTo({5, 0, 5.5f});
  MoveTo({50, 0, 50});
  EXPECT_FALSE(input->enabled());
  EXPECT_EQ(log.Count("Enabling InputController"), 0);
}

}  // namespace
}  // namespace game
