/*
 * Sends messages by name to GameObjects and checks which component operations run, with what
 * argument, what the call returns and what is logged. A component type lists its operations in a
 * static Describe, which ties a name to a method and so to the argument it takes. Operations that
 * run write to the event list, while refusals and missing receivers show in LogCapture. Delivery
 * happens inside the call, so no test here steps the world.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "tests/engine/core/EventLog.h"

namespace engine {
namespace {

using testing::EventLog;
using testing::MakeEventLog;
using testing::Recorder;
using Events = std::vector<std::string>;

// Stands for a caller's own type, which travels wrapped in MessageArg::Record and arrives as a
// const reference.
struct HitRecord {
  float damage;
  std::string source;
};

// Answers one message of each argument kind and writes what it got.
class Receiver : public Component {
 public:
  explicit Receiver(EventLog log) : log_(std::move(log)) {}
  static void Describe(ComponentType::Builder& type) {
    // The string is the name senders use and need not match the method: "setName" reaches SetName
    // and "killEnemy" reaches Kill. The method's parameter decides which arguments are taken.
    type.Operation<&Receiver::Heal>("Heal")
        .Operation<&Receiver::SetName>("setName")
        .Operation<&Receiver::Aim>("Aim")
        .Operation<&Receiver::OnHit>("OnHit")
        .Operation<&Receiver::Kill>("killEnemy")
        .Operation<&Receiver::SetAuto>("SetAuto");
  }
  // std::to_string writes six decimals, so 2.5 is logged as "2.500000".
  void Heal(float amount) { log_->push_back("Heal " + std::to_string(amount)); }
  void SetName(const std::string& name) { log_->push_back("setName " + name); }
  void Aim(Vector3 at) { log_->push_back("Aim " + std::to_string(at.z)); }
  void OnHit(const HitRecord& hit) { log_->push_back("OnHit " + hit.source); }
  void Kill() { log_->push_back("killEnemy"); }
  void SetAuto(bool on) { log_->push_back(on ? "SetAuto on" : "SetAuto off"); }

 private:
  EventLog log_;
};

// A derived type answers its base's operations, its own, and overrides none by accident.
class LoudReceiver : public Receiver {
 public:
  using Receiver::Receiver;
  // A static function hides the one in the base instead of extending it. Without the call to
  // Receiver::Describe this type would list Shout alone, and "killEnemy" would find no receiver.
  static void Describe(ComponentType::Builder& type) {
    Receiver::Describe(type);
    type.Operation<&LoudReceiver::Shout>("Shout");
  }
  // Logs nothing, so the result of SendMessage is the sign that it was found.
  void Shout() {}
};

class MessageTest : public ::testing::Test {
 protected:
  World world;
  EventLog events = MakeEventLog();
  // Lets a test demand silence as well as a certain line.
  LogCapture log;
};

TEST_F(MessageTest, EachArgumentKindReachesItsOperation) {
  GameObject* enemy = world.CreateObject("Enemy");
  enemy->AddComponent<Receiver>(events);
  const HitRecord hit{40, "grenade"};

  EXPECT_TRUE(enemy->SendMessage("Heal", 2.5f));
  EXPECT_TRUE(enemy->SendMessage("Heal", 3)) << "an int fits a float parameter";
  EXPECT_TRUE(enemy->SendMessage("setName", "wave 2"));
  EXPECT_TRUE(enemy->SendMessage("Aim", Vector3{0, 0, 9}));
  EXPECT_TRUE(enemy->SendMessage("OnHit", MessageArg::Record(hit)));
  EXPECT_TRUE(enemy->SendMessage("killEnemy", 5)) << "an operation without a parameter ignores the argument";
  EXPECT_TRUE(enemy->SendMessage("SetAuto", 1)) << "a flag takes 1 or 0";
  EXPECT_TRUE(enemy->SendMessage("SetAuto", 0));
  EXPECT_EQ(*events, (Events{"Heal 2.500000", "Heal 3.000000", "setName wave 2", "Aim 9.000000",
                             "OnHit grenade", "killEnemy", "SetAuto on", "SetAuto off"}));
  // The int given to a float and the argument that Kill ignores are accepted without a warning.
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(MessageTest, WrongArgumentIsLoggedAndNotCalled) {
  GameObject* enemy = world.CreateObject("Enemy");
  enemy->AddComponent<Receiver>(events);
  // Four mismatches: text for a number, a number for a record, an int other than 0 or 1 for a
  // flag, and a float for a flag. The last is refused for its type, as 1.0 equals an accepted
  // value.
  enemy->SendMessage("Heal", "lots");
  enemy->SendMessage("OnHit", 3);
  enemy->SendMessage("SetAuto", 2);
  enemy->SendMessage("SetAuto", 1.0f);
  EXPECT_TRUE(events->empty());
  EXPECT_EQ(log.Count("does not take"), 4);
}

TEST_F(MessageTest, SendReachesOneObjectBroadcastItsActiveDescendants) {
  // The tree is Squad over Alpha and Sleeper, with Beta under Alpha. Alpha carries two recorders,
  // to show that every component of an object is asked.
  GameObject* squad = world.CreateObject("Squad");
  squad->AddComponent<Recorder>(events, "squad");
  GameObject* alpha = world.CreateObject("Alpha", squad);
  alpha->AddComponent<Recorder>(events, "alpha");
  alpha->AddComponent<Recorder>(events, "alpha2");
  GameObject* beta = world.CreateObject("Beta", alpha);
  beta->AddComponent<Recorder>(events, "beta");
  GameObject* sleeper = world.CreateObject("Sleeper", squad);
  sleeper->AddComponent<Recorder>(events, "sleeper");
  // Switched off after its recorder woke, so it is the object's inactivity that keeps it out of
  // the broadcast, not a missing Awake.
  sleeper->SetActive(false);
  events->clear();

  squad->SendMessage("Ping");
  EXPECT_EQ(*events, (Events{"squad.Ping"}));
  events->clear();
  squad->BroadcastMessage("Count", 4);
  // A parent answers before its children, and components of one object in the order they were
  // added.
  EXPECT_EQ(*events, (Events{"squad.Count 4", "alpha.Count 4", "alpha2.Count 4", "beta.Count 4"}));
  events->clear();
  // The recorder does answer Ping, as squad showed, but not on an inactive object. The option
  // keeps the failed send out of the log.
  EXPECT_FALSE(sleeper->SendMessage("Ping", {}, SendOptions::DontRequireReceiver));
  EXPECT_TRUE(events->empty());
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(MessageTest, DisabledBehaviourStillAnswersMessages) {
  GameObject* object = world.CreateObject("Object");
  // Disabling stops updates, not messages; what silences a component is its object being inactive
  // or destroyed.
  object->AddComponent<Recorder>(events, "a")->SetEnabled(false);
  events->clear();
  EXPECT_TRUE(object->SendMessage("Ping"));
  EXPECT_EQ(*events, (Events{"a.Ping"}));
}

TEST_F(MessageTest, MissingRequiredReceiverIsLoggedOptionalOneIsNot) {
  GameObject* object = world.CreateObject("Spawner");
  object->AddComponent<Receiver>(events);
  // The same message goes out twice and fails both times; the option alone decides whether a line
  // is logged.
  EXPECT_FALSE(object->SendMessage("Explode", {}, SendOptions::DontRequireReceiver));
  EXPECT_TRUE(log.Lines().empty());
  EXPECT_FALSE(object->SendMessage("Explode"));
  EXPECT_EQ(log.Lines(), (Events{"message \"Explode\" sent to \"Spawner\" has no receiver"}));

  GameObject* sleeper = world.CreateObject("Sleeper");
  sleeper->AddComponent<Receiver>(events);
  sleeper->SetActive(false);
  EXPECT_FALSE(sleeper->BroadcastMessage("killEnemy"));
  // The count takes in the line from "Explode" above, so this broadcast added one.
  EXPECT_EQ(log.Count("has no receiver"), 2) << "an inactive object answers nothing";
}

TEST_F(MessageTest, DerivedTypeAnswersItsBaseOperations) {
  GameObject* object = world.CreateObject("Boss");
  object->AddComponent<LoudReceiver>(events);
  EXPECT_TRUE(object->SendMessage("killEnemy"));
  EXPECT_TRUE(object->SendMessage("Shout"));
  // Shout leaves no entry, so one event for two answered messages is right.
  EXPECT_EQ(*events, (Events{"killEnemy"}));
}

TEST_F(MessageTest, ObjectDestroyedThisFrameReceivesNothing) {
  GameObject* object = world.CreateObject("Doomed");
  object->AddComponent<Receiver>(events);
  // Takes effect for messages at once. No step follows, so the object has not been removed yet and
  // the pointer can still be used for the send.
  world.Destroy(object);
  EXPECT_FALSE(object->SendMessage("killEnemy", {}, SendOptions::DontRequireReceiver));
  EXPECT_TRUE(events->empty());
}

}  // namespace
}  // namespace engine
