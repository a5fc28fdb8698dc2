/*
 * Each test places trigger zones and balls, steps the scene and compares the exact, ordered list
 * of enter and exit notes. TriggerLog components on both sides write to one shared list, which
 * Take returns and empties, so each check sees only what happened since the previous one. Notes
 * arrive while a step runs, and the onEnter hook lets a test destroy, disable or deactivate
 * objects in the middle of reporting. Where both sides are told, the zone placed first is expected
 * to hear first.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/TriggerReceiver.h"
#include "tests/engine/physics/PhysicsScene.h"

namespace engine {
namespace {

using Events = std::vector<std::string>;

// Notes "<its object> enter <other object>" and the like in a shared list, then runs a hook.
class TriggerLog : public Behaviour, public TriggerReceiver {
 public:
  explicit TriggerLog(std::shared_ptr<Events> events) : events_(std::move(events)) {}

  void OnTriggerEnter(Collider& other) override { Note("enter", other); }
  void OnTriggerExit(Collider& other) override { Note("exit", other); }

  // Left empty, it is skipped; tests set it to change the scene from inside a callback.
  std::function<void(Collider& other)> onEnter;

 private:
  void Note(const char* what, Collider& other) {
    events_->push_back(gameObject().name() + " " + what + " " + other.gameObject().name());
    // The hook runs last because it may destroy the other object: by then its name has been read
    // and the note stored, and nothing here touches it afterwards.
    if (onEnter && std::string(what) == "enter") onEnter(other);
  }

  std::shared_ptr<Events> events_;
};

class TriggerTest : public testing::PhysicsScene {
 protected:
  // A 2-wide trigger box at the origin that logs.
  BoxCollider* AddZone(const std::string& name = "Zone", Vector3 position = {}) {
    // Centred on its position, the zone reaches 1 to each side, so the default one spans -1 to 1
    // on every axis.
    BoxCollider* zone = Place<BoxCollider>(name, position, Vector3{2, 2, 2});
    zone->SetIsTrigger(true);
    zone->gameObject().AddComponent<TriggerLog>(events);
    return zone;
  }
  // A ball of radius 0.5 that logs.
  SphereCollider* AddBall(const std::string& name, Vector3 position) {
    // No Rigidbody is added, so these balls move only when a test sets their transform; tests that
    // need a body add one themselves.
    SphereCollider* ball = Place<SphereCollider>(name, position);
    ball->gameObject().AddComponent<TriggerLog>(events);
    return ball;
  }
  // What happened since the last look.
  Events Take() { return std::exchange(*events, {}); }

  // Members of this class are destroyed before the world in the base class, so the logs share
  // ownership of the list instead of pointing into the fixture.
  std::shared_ptr<Events> events = std::make_shared<Events>();
};

TEST_F(TriggerTest, AnObjectMovedInAndOutIsReportedToBothSidesOnceEach) {
  AddZone();
  Transform& ball = AddBall("Ball", {5, 0, 0})->transform();
  StepOnce();
  EXPECT_EQ(Take(), Events{});

  ball.SetPosition({0.5f, 0, 0});
  StepOnce();
  EXPECT_EQ(Take(), (Events{"Zone enter Ball", "Ball enter Zone"}));
  StepOnce();
  // This is a real move that still overlaps the zone, so neither an exit nor a second enter may
  // follow.
  ball.SetPosition({-0.5f, 0.5f, 0});
  StepOnce();
  EXPECT_EQ(Take(), Events{}) << "moving about inside is no news";

  ball.SetPosition({5, 0, 0});
  StepOnce();
  EXPECT_EQ(Take(), (Events{"Zone exit Ball", "Ball exit Zone"}));
}

TEST_F(TriggerTest, OverlapIsExactNotByBoundingBoxes) {
  AddZone();
  // The zone's corner is at (1, 1). From 1.4 it is 0.4 * sqrt(2) = 0.57 away, more than the radius
  // of 0.5, though the ball's bounding box reaches in to 0.9. From 1.3 the distance is 0.42, so
  // they overlap.
  Transform& ball = AddBall("Ball", {1.4f, 1.4f, 0})->transform();
  StepOnce();
  EXPECT_EQ(Take(), Events{}) << "the ball's box overlaps the zone's corner; the ball does not";
  ball.SetPosition({1.3f, 1.3f, 0});
  StepOnce();
  EXPECT_EQ(Take(), (Events{"Zone enter Ball", "Ball enter Zone"}));
}

TEST_F(TriggerTest, AZoneSwitchedOnForOneStepReportsWhatStandsInside) {
  BoxCollider* zone = AddZone();
  zone->SetEnabled(false);
  AddBall("Ball", {0, 0, 0});
  StepOnce();
  EXPECT_EQ(Take(), Events{});

  zone->SetEnabled(true);
  StepOnce();
  // Switching the zone off forgets the pair without a note, which is why enabling it again below
  // reports the ball as a new entry.
  zone->SetEnabled(false);
  EXPECT_EQ(Take(), (Events{"Zone enter Ball", "Ball enter Zone"}));
  Steps(3);
  EXPECT_EQ(Take(), Events{}) << "leaving the physics world sends no exit";

  // Armed for a tenth of a second: one entry, however many steps it spans.
  zone->SetEnabled(true);
  Steps(5);
  zone->SetEnabled(false);
  EXPECT_EQ(Take(), (Events{"Zone enter Ball", "Ball enter Zone"}));
}

TEST_F(TriggerTest, AReceiverMayDestroyWhatEntered) {
  BoxCollider* killBox = AddZone("KillBox");
  killBox->gameObject().GetComponent<TriggerLog>()->onEnter = [&](Collider& other) {
    world.Destroy(&other.gameObject());
  };
  // The two balls overlap each other as well, but neither is a trigger, so they make no pair of
  // their own.
  AddBall("First", {0.2f, 0, 0});
  AddBall("Second", {-0.2f, 0, 0});
  StepOnce();
  EXPECT_EQ(Take(), (Events{"KillBox enter First", "KillBox enter Second"}))
      << "the zone hears first (it joined first); a destroyed victim hears nothing more";
  EXPECT_EQ(world.Find("First"), nullptr);
  Steps(2);
  EXPECT_EQ(Take(), Events{}) << "a destroyed collider sends no exit";
}

TEST_F(TriggerTest, AReceiverMayDisableTheZoneThatReportedIt) {
  BoxCollider* detector = AddZone("Detector");
  SphereCollider* player = AddBall("Player", {5, 0, 0});
  // The other collider here is the detector's own, so the zone is disabled while its entry is
  // still being reported. The detector has already been told by then, and both notes are expected.
  player->gameObject().GetComponent<TriggerLog>()->onEnter = [](Collider& other) { other.SetEnabled(false); };
  player->transform().SetPosition({0, 0, 0});
  StepOnce();
  EXPECT_EQ(Take(), (Events{"Detector enter Player", "Player enter Detector"}));
  StepOnce();
  EXPECT_EQ(Take(), Events{});
  EXPECT_FALSE(detector->enabled());

  // The player has not moved; enabling the zone is enough to bring a new entry.
  detector->SetEnabled(true);
  StepOnce();
  EXPECT_EQ(Take(), (Events{"Detector enter Player", "Player enter Detector"})) << "re-armed, it reports again";
}

TEST_F(TriggerTest, AnObjectDeactivatedByAReceiverHearsNoMore) {
  AddZone();
  SphereCollider* ball = AddBall("Ball", {0, 0, 0});
  ball->gameObject().GetComponent<TriggerLog>()->onEnter = [&](Collider&) { ball->gameObject().SetActive(false); };
  // It is added after the hook was set, so the hook belongs to the first receiver. If the second
  // were still called after the deactivation, the list would hold "Ball enter Zone" twice.
  ball->gameObject().AddComponent<TriggerLog>(events);  // a second receiver on the same object
  StepOnce();
  EXPECT_EQ(Take(), (Events{"Zone enter Ball", "Ball enter Zone"}));
}

TEST_F(TriggerTest, DisabledReceiversHearToo) {
  AddZone();
  // This disables the receiver, not the ball's collider, so the overlap still exists and its notes
  // still arrive.
  AddBall("Ball", {0, 0, 0})->gameObject().GetComponent<TriggerLog>()->SetEnabled(false);
  StepOnce();
  EXPECT_EQ(Take(), (Events{"Zone enter Ball", "Ball enter Zone"}));
}

TEST_F(TriggerTest, TwoTriggersMakeOnePair) {
  AddZone("A");
  // A ends at x = 1 and B begins at 0.5, so they overlap. With a trigger on both sides, each must
  // still be told once, not twice.
  AddZone("B", {1.5f, 0, 0});
  StepOnce();
  EXPECT_EQ(Take(), (Events{"A enter B", "B enter A"}));
}

TEST_F(TriggerTest, ABodyFallingThroughAZoneEntersAndLeaves) {
  AddZone();
  // The ball's underside starts at 1.5, above the zone's top at 1. It enters after falling 0.5 and
  // is clear once its centre is below -1.5, a fall of 3.5, which the 60 steps must cover.
  SphereCollider* ball = AddBall("Ball", {0, 2, 0});
  ball->gameObject().AddComponent<Rigidbody>();
  Events seen;
  for (int step = 0; step < 60; ++step) {
    StepOnce();
    // Draining after each step and joining the results keeps the order, so a repeated enter or
    // exit at any step would show up in the final list.
    for (std::string& event : Take()) seen.push_back(std::move(event));
  }
  EXPECT_EQ(seen, (Events{"Zone enter Ball", "Ball enter Zone", "Zone exit Ball", "Ball exit Zone"}));
}

TEST_F(TriggerTest, CollidersCarriedByOneBodyNeverPair) {
  SphereCollider* hull = AddBall("Soldier", {0, 0, 0});
  Rigidbody* body = hull->gameObject().AddComponent<Rigidbody>();
  body->SetUseGravity(false);
  // The sensor is a child object without a body of its own, so its collider belongs to the
  // parent's Rigidbody, as the attachedRigidbody check confirms.
  GameObject* sensor = world.CreateObject("Sensor", &hull->gameObject());
  SphereCollider* range = sensor->AddComponent<SphereCollider>(2.0f);
  range->SetIsTrigger(true);
  sensor->AddComponent<TriggerLog>(events);
  EXPECT_EQ(range->attachedRigidbody(), body);
  // The crate's near side is at x = 1, inside the sensor's radius of 2 but clear of the hull's
  // 0.5. The hull logs too, so a pair within the body would add Soldier to the list.
  AddBall("Crate", {1.5f, 0, 0});
  StepOnce();
  EXPECT_EQ(Take(), (Events{"Sensor enter Crate", "Crate enter Sensor"}))
      << "the sensor sees the crate, not its own body";
}

}  // namespace
}  // namespace engine
