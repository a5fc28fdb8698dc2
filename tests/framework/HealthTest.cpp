/*
 * Tests how hits turn into lost health, death and notifications. A hit comes from a gun's shot at
 * a body part, as an "OnHit" message to the root, or by a direct call to OnHit. Health drops at
 * once, but death is found by a check in the next frame, so the tests step the world before they
 * expect isDead. Small recording components and subclasses write into string lists, some of them
 * shared, so that the order of messages and hooks can be compared exactly.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/Log.h"
#include "framework/Gun.h"
#include "tests/framework/FrameworkScene.h"

namespace framework {
namespace {

using testing::FrameworkScene;

// Records, in order, the died notification and each frame the health hook sees the character dead.
class EventLog : public engine::Component {
 public:
  static void Describe(engine::ComponentType::Builder& type) { type.Operation<&EventLog::OnDied>("OnDied"); }
  void OnDied() { events->push_back("died"); }
  // Borrowed, and used without a null check, so it must be set before the character dies.
  std::vector<std::string>* events = nullptr;
};

class WatchedHealth : public CharacterHealth {
 public:
  std::vector<std::string> events;
  std::vector<float> handledDamage;
  // Optional: the hooks skip it when it is null. The attacker test points it at the same list its
  // DealtLog components write to.
  std::vector<std::string>* order = nullptr;

 protected:
  void OnHitHandled(const HitRecord& hit) override {
    handledDamage.push_back(hit.damage);
    if (order) order->push_back("handled");
  }
  void OnAttackerNotified(engine::GameObject& attacker, const HitRecord& hit) override {
    if (order) order->push_back("hook: " + attacker.name() + " dealt " + std::to_string(static_cast<int>(hit.damage)));
  }
  void OnInstantKill() override { events.push_back("instant kill"); }
  // Adds an entry on every frame once the character is dead, so the entries count the frames since
  // the death was found.
  void OnHealthFrame() override {
    if (isDead()) events.push_back("dead health frame");
  }
};

// On an attacker: records each "OnHitDealt" it hears.
class DealtLog : public engine::Component {
 public:
  static void Describe(engine::ComponentType::Builder& type) { type.Operation<&DealtLog::OnHitDealt>("OnHitDealt"); }
  void OnHitDealt(const HitRecord& hit) {
    order->push_back("message: " + gameObject().name() + " dealt " + std::to_string(static_cast<int>(hit.damage)));
  }
  std::vector<std::string>* order = nullptr;
};

class HealthTest : public FrameworkScene {};

struct ShotsToKillCase {
  const char* part;
  // Height of the shot, level with the part it should strike: the torso's centre is at 1 m and the
  // head's at 1.8 m.
  float aimHeight;
  int shots;
};

// 25 damage a shot on 100 health: four to the torso, two to the head (75, then 150).
TEST_F(HealthTest, BodyPartsScaleTheDamageAndAHeadShotKillsFaster) {
  const ShotsToKillCase cases[] = {{"torso", 1.0f, 4}, {"head", 1.8f, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.part);
    CharacterHealth* target = PlaceSoldier(std::string("Target_") + c.part, {0, 0, 10});
    Gun* gun = world.CreateObject("Rifle")->AddComponent<Gun>();
    gun->damage = 25;
    gun->fireRate = 100;
    int shots = 0;
    while (!target->isDead() && shots < 10) {
      ASSERT_TRUE(gun->Fire({0, c.aimHeight, 0}, {0, 0, 1}));
      ++shots;
      // The step runs the death check; without it isDead would stay false after the fatal shot.
      Frames(1);
    }
    EXPECT_EQ(shots, c.shots);
    ASSERT_TRUE(target->lastHit());
    EXPECT_EQ(target->lastHit()->target, &target->gameObject()) << "a part names its character as the target";
    EXPECT_EQ(target->lastHit()->attacker, &gun->gameObject());
    // Both go before the next case, whose soldier stands in the same spot and would otherwise
    // share the line of fire.
    world.Destroy(&target->gameObject());
    world.Destroy(&gun->gameObject());
    Frames(1);
  }
}

TEST_F(HealthTest, RegenerationRefillsUpToTheMaximumAndStopsAtDeath) {
  CharacterHealth* health = PlaceSoldier("Soldier", {});
  health->regeneration = 10;
  health->SetHealth(50);
  Frames(60);
  EXPECT_NEAR(health->health(), 60, 0.01f);
  // At 10 a second, 600 frames would add 100 and reach 160 without the limit.
  Frames(600);
  EXPECT_EQ(health->health(), 100);

  health->Kill();
  // A second of regeneration would bring back 10 health if death did not stop it.
  Frames(60);
  EXPECT_TRUE(health->isDead());
  EXPECT_EQ(health->health(), 0);
}

TEST_F(HealthTest, TheDeathCheckNotifiesOnceBeforeTheHealthFrameHookSeesTheCharacterDead) {
  WatchedHealth* health = PlaceSoldier<WatchedHealth>("Soldier", {});
  // The died notification and the health frame hook share one list, so their order shows in it.
  health->gameObject().AddComponent<EventLog>()->events = &health->events;
  HitRecord hit;
  hit.damage = 40;
  // Sent to the root, the hit goes through no body part and is not scaled: 100 - 40 = 60.
  health->gameObject().SendMessage("OnHit", engine::MessageArg::Record(hit));
  Frames(1);
  EXPECT_FALSE(health->isDead());
  EXPECT_EQ(health->health(), 60);
  EXPECT_EQ(health->handledDamage, std::vector<float>{40});

  hit.damage = 70;
  health->gameObject().SendMessage("OnHit", engine::MessageArg::Record(hit));
  EXPECT_FALSE(health->isDead()) << "death is found by the next frame's check";
  // The first of the three frames finds the death, sends the message and then runs the hook, hence
  // one "died" ahead of three dead frames.
  Frames(3);
  EXPECT_TRUE(health->isDead());
  EXPECT_EQ(health->events, (std::vector<std::string>{"died", "dead health frame", "dead health frame", "dead health frame"}));

  health->gameObject().SendMessage("OnHit", engine::MessageArg::Record(hit));
  EXPECT_EQ(health->handledDamage.size(), 2u) << "the dead take no more hits";
}

TEST_F(HealthTest, AnInstantKillRunsItsHookAndDiesAtTheNextCheck) {
  WatchedHealth* health = PlaceSoldier<WatchedHealth>("Soldier", {});
  health->gameObject().AddComponent<EventLog>()->events = &health->events;
  health->Kill();
  Frames(1);
  EXPECT_EQ(health->events, (std::vector<std::string>{"instant kill", "died", "dead health frame"}));
}

TEST_F(HealthTest, ABodyPartWithoutACharacterLogsAndPassesNothing) {
  engine::LogCapture log;
  engine::GameObject* loose = world.CreateObject("Loose");
  BodyPartHealth* part = loose->AddComponent<BodyPartHealth>();
  part->OnHit(HitRecord{});
  EXPECT_TRUE(log.Contains("BodyPartHealth on Loose has no character"));
}

// Records what the passed-hit hook sees, and whether the character had the hit by then.
class WatchedPart : public BodyPartHealth {
 public:
  std::vector<std::string> seen;

 protected:
  // Reading the character's health inside the hook shows that the hit was already applied, and
  // that healthAfter is not just a forecast.
  void OnHitPassed(const HitRecord& scaled, float healthBefore, float healthAfter) override {
    seen.push_back(std::to_string(static_cast<int>(scaled.damage)) + ": " + std::to_string(static_cast<int>(healthBefore)) +
                   " -> " + std::to_string(static_cast<int>(healthAfter)) + " (now " +
                   std::to_string(static_cast<int>(character()->health())) + ")");
  }
};

TEST_F(HealthTest, ThePassedHitHookSeesTheHealthBeforeAndAfterTheCharacterTookTheHit) {
  CharacterHealth* health = PlaceSoldier("Soldier", {});
  // The head now carries two parts. Calling this one directly leaves out the first and its scale
  // of 3.
  WatchedPart* part = health->gameObject().FindChild("Head")->AddComponent<WatchedPart>();
  part->damageScale = 2;
  HitRecord hit;
  hit.damage = 30;
  part->OnHit(hit);
  part->OnHit(hit);
  // Each hit is 30 * 2 = 60; the second would take 40 down to -20, but health stops at 0.
  EXPECT_EQ(part->seen, (std::vector<std::string>{"60: 100 -> 40 (now 40)", "60: 40 -> 0 (now 0)"}));
}

TEST_F(HealthTest, BadValuesAreRefusedWithALogLine) {
  engine::LogCapture log;
  CharacterHealth* health = PlaceSoldier("Soldier", {});
  health->SetMaxHealth(0);
  HitRecord negative;
  negative.damage = -5;
  health->OnHit(negative);
  EXPECT_EQ(health->maxHealth(), 100);
  EXPECT_EQ(health->health(), 100);
  // The negative hit is logged as ignored, so only the SetMaxHealth line counts here.
  EXPECT_EQ(log.Count("refused"), 1);
  EXPECT_TRUE(log.Contains("ignored a hit with damage"));
}

enum class AttackerKind { Other, None, Itself, Inactive, Destroyed };

struct NotifyCase {
  const char* label;
  AttackerKind attacker;
  std::vector<std::string> order;
};

TEST_F(HealthTest, AfterAHitTheAttackerIsSentTheRecordAndTheHookRunsWithItBeforeTheHitHandledHook) {
  const NotifyCase cases[] = {
      {"another active object", AttackerKind::Other, {"message: Shooter dealt 30", "hook: Shooter dealt 30", "handled"}},
      {"no attacker", AttackerKind::None, {"handled"}},
      {"the character itself", AttackerKind::Itself, {"handled"}},
      {"an inactive attacker hears nothing", AttackerKind::Inactive, {"handled"}},
      {"a destroyed attacker", AttackerKind::Destroyed, {"handled"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    std::vector<std::string> order;
    WatchedHealth* health = PlaceSoldier<WatchedHealth>("Target", {});
    health->order = &order;
    // The target listens too, so a message sent to itself in the Itself case would show up as an
    // extra entry.
    health->gameObject().AddComponent<DealtLog>()->order = &order;
    engine::GameObject* shooter = world.CreateObject("Shooter");
    shooter->AddComponent<DealtLog>()->order = &order;
    HitRecord hit;
    hit.damage = 30;
    switch (c.attacker) {
      case AttackerKind::Other:
        hit.attacker = shooter;
        break;
      case AttackerKind::None:
        break;
      case AttackerKind::Itself:
        hit.attacker = &health->gameObject();
        break;
      case AttackerKind::Inactive:
        shooter->SetActive(false);
        hit.attacker = shooter;
        break;
      case AttackerKind::Destroyed:
        hit.attacker = shooter;
        // The record already names the shooter, so after the step OnHit meets an attacker that no
        // longer exists.
        world.Destroy(shooter);
        Frames(1);
        break;
    }
    health->OnHit(hit);
    // No frame has run since OnHit: the message and both hooks are finished by the time it
    // returns.
    EXPECT_EQ(order, c.order);
    EXPECT_EQ(health->health(), 70);
    world.Destroy(&health->gameObject());
    // In the Destroyed case the shooter is already gone, and its pointer must not be used again.
    if (c.attacker != AttackerKind::Destroyed) world.Destroy(shooter);
    Frames(1);
  }
}

}  // namespace
}  // namespace framework
