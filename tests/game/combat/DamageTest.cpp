/*
 * Runs combat in a small world stepped at a fixed frame length and checks the health lost, the
 * flags set and the lines logged. The base fixture places agents and holds the pointer, and the
 * tests step frames so that the attacks can act. A derived fixture adds a canvas and checks where
 * damage popups appear and how long they last. All tests share the GameManager singleton, so the
 * fixture holds a fresh one for each test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "agents/Agent.h"
#include "agents/CombatText.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Log.h"
#include "engine/rendering/Camera.h"
#include "engine/rendering/Canvas.h"
#include "engine/rendering/CanvasLayout.h"
#include "engine/rendering/Screen.h"
#include "engine/loading/ContentLibrary.h"
#include "engine/loading/SceneManager.h"
#include "engine/ui/Text.h"
#include "game/GameComponents.h"
#include "game/combat/Block.h"
#include "game/combat/DamageAISystem.h"
#include "game/combat/FloatingText.h"
#include "game/combat/FloatingTextController.h"
#include "game/combat/GameAgent.h"
#include "game/player/SoldierGrenade.h"
#include "game/player/SoldierGun.h"
#include "game/progress/GameManager.h"
#include "tests/game/progress/FreshGameManager.h"

namespace game {
namespace {

constexpr double kFrame = 1.0 / 60;

class DamageTest : public ::testing::Test {
 protected:
  DamageTest() { RegisterGameComponents(content.components()); }

  void Frames(int count) {
    for (int i = 0; i < count; ++i) world.Step(kFrame);
  }
  // Adding 0.5 rounds to the nearest frame, so a quotient just under a whole number loses no
  // frame: 1.05 s gives 63 frames.
  void Seconds(double seconds) { Frames(static_cast<int>(seconds / kFrame + 0.5)); }

  // An agent tagged "Enemy" with a body to be hit, `health` to lose and nothing to shoot at.
  GameAgent* PlaceAgent(const std::string& name, engine::Vector3 position, int health = 100, float flee = 0.25f) {
    engine::GameObject* object = world.CreateObject(name);
    object->SetTag("Enemy");
    object->transform().SetPosition(position);
    // The object stays inactive until the collider, health and flee share are set, so the agent is
    // never active with half its settings.
    object->SetActive(false);
    object->AddComponent<engine::CapsuleCollider>()->SetCenter({0, 1, 0});
    GameAgent* agent = object->AddComponent<GameAgent>();
    agent->SetStartingHealth(health);
    agent->SetFleePercentage(flee);
    object->SetActive(true);
    return agent;
  }

  // The button stays down across frames until this is called with false; step at least one frame
  // afterwards for an attack to see the change.
  void HoldPointer(bool held) {
    engine::Input& input = world.Subsystem<engine::Input>();
    input.PointerMoved({640, 360});
    held ? input.PointerDown() : input.PointerUp();
  }

  // Declared first, so it captures what the other members log while they are built and torn down.
  // The fresh manager takes the world, so it must stay declared after it.
  engine::LogCapture log;
  engine::ContentLibrary content{REDOUBT_CONTENT_DIR};
  engine::World world;
  testing::FreshGameManager fresh{world};
};

// With 100 health and a flee share of 0.25, 70 damage leaves 30, which is above the limit; 5 more
// leaves exactly 25, which already counts as fleeing.
TEST_F(DamageTest, EveryNewAgentClearsTheBossFlightFlagAndTheOneThatFleesSetsIt) {
  GameManager& progress = GameManager::Instance();
  progress.BossFlee = true;
  GameAgent* boss = PlaceAgent("Boss", {0, 0, 10});
  EXPECT_FALSE(progress.BossFlee) << "cleared when the agent is made";
  boss->Damage(70, agents::AttackerType::Player, nullptr, 0, false);
  EXPECT_FALSE(progress.BossFlee) << "30% left is above the flee share";
  boss->Damage(5, agents::AttackerType::Player, nullptr, 0, false);
  EXPECT_TRUE(progress.BossFlee) << "at 25% it decides to flee";
  boss->Damage(5, agents::AttackerType::Player, nullptr, 0, false);
  EXPECT_TRUE(progress.BossFlee) << "nothing but a new agent clears it";
  PlaceAgent("Escort", {5, 0, 10});
  EXPECT_FALSE(progress.BossFlee) << "the agent made last clears it";
}

// The three agents stand 20 units apart along x, so each source reaches only its own target. The
// shot flies at height 1, through the centre of the first agent's capsule.
TEST_F(DamageTest, EachSourceDealsAnAgentItsOwnAmount) {
  engine::GameObject* player = world.CreateObject("Player");
  player->SetTag("Player");
  SoldierGun* gun = world.CreateObject("Rifle", player)->AddComponent<SoldierGun>();
  GameAgent* shot = PlaceAgent("Shot", {0, 0, 10});
  GameAgent* blasted = PlaceAgent("Blasted", {20, 0, 0});
  GameAgent* struck = PlaceAgent("Struck", {-20, 0, 1.5f});
  Frames(1);

  ASSERT_TRUE(gun->Fire({0, 1, 0}, {0, 0, 1}));
  EXPECT_EQ(shot->health(), 100 - SoldierGun::kAgentDamage);
  EXPECT_EQ(SoldierGun::kAgentDamage, 1);

  engine::GameObject* thrown = world.CreateObject("Grenade");
  thrown->transform().SetPosition({20, 0.5f, 1});
  SoldierGrenade* grenade = thrown->AddComponent<SoldierGrenade>();
  grenade->Explode();
  EXPECT_EQ(blasted->health(), 100 - 20);

  DamageAISystem* attack = world.CreateObject("Knife", player)->AddComponent<DamageAISystem>();
  attack->m_PlayerType = PlayerType::_3rdPerson;
  attack->PlayerObject = world.CreateObject("Body");
  attack->PlayerObject->transform().SetPosition({-20, 0, 0});
  // A height scale of 2 puts the attack ray's origin at 0 + 2 / 2 = 1, level with the struck
  // agent's capsule centre.
  attack->PlayerObject->transform().SetLocalScale({1, 2, 1});
  HoldPointer(true);
  // Just over one attack time of a second, so a single hit of 5 to 10 lands and leaves 90 to 95.
  Seconds(1.05);
  EXPECT_GE(struck->health(), 90);
  EXPECT_LE(struck->health(), 95);
  EXPECT_EQ(struck->lastAttacker(), &player->transform()) << "the attack's own root is the attacker";
  EXPECT_NEAR(attack->ray().origin.y, 1, 1e-5) << "raised by half the body's height";
}

// The agent stands at y -1 so that its capsule centre, 1 higher, is level with the camera. Its
// 1000 health keeps the few hits here far from the flee share.
TEST_F(DamageTest, AHeldButtonOnAnAgentHitsOncePerAttackTimeAndAMissKeepsTrying) {
  engine::GameObject* view = world.CreateObject("View");
  DamageAISystem* attack = view->AddComponent<DamageAISystem>();
  attack->PlayerCamera = view->AddComponent<engine::Camera>();
  GameAgent* agent = PlaceAgent("Boss", {0, -1, 3}, 1000);
  HoldPointer(true);
  std::vector<int> dealt;
  int last = agent->health();
  // 290 frames are about 4.8 s, which takes in the hits near 1, 2, 3 and 4 s and ends before a
  // fifth. Comparing health after each frame records every hit separately.
  for (int frame = 0; frame < 290; ++frame) {
    Frames(1);
    if (agent->health() != last) dealt.push_back(last - agent->health());
    last = agent->health();
  }
  ASSERT_EQ(dealt.size(), 4u) << "once a second over five seconds, the first after one";
  for (int amount : dealt) {
    EXPECT_GE(amount, 5);
    EXPECT_LE(amount, 10);
  }
  EXPECT_EQ(agent->lastAttackerType(), agents::AttackerType::Player);

  HoldPointer(false);
  Seconds(2);
  EXPECT_EQ(agent->health(), last) << "no hits without the button";
  view->transform().SetEulerAngles({0, 90, 0});
  HoldPointer(true);
  Seconds(1);
  EXPECT_EQ(agent->health(), last) << "looking away misses";
  // The timer also runs while the button is up. Counting only held time it would reach about 1.8 s
  // here, so passing 2.9 needs the two released seconds as well.
  EXPECT_GT(attack->timer(), 2.9f) << "a miss does not restart the timer";
  view->transform().SetEulerAngles({0, 0, 0});
  Frames(2);
  EXPECT_LT(agent->health(), last) << "the next frame on target hits at once";
  EXPECT_LT(attack->timer(), 0.1f);
}

// Two seconds is longer than one attack time, and the exact line count proves that the complaint
// is not repeated on later frames.
TEST_F(DamageTest, AnAttackWithNothingToStartFromSaysSoOnce) {
  world.CreateObject("Knife")->AddComponent<DamageAISystem>();
  HoldPointer(true);
  Seconds(2);
  EXPECT_EQ(log.Lines().size(), 1u);
  EXPECT_TRUE(log.Contains("PlayerCamera"));
}

TEST_F(DamageTest, APressedBlockLosesUpTo99AHitAndLogsItsDeathOnEveryLaterHit) {
  engine::GameObject* view = world.CreateObject("Main Camera");
  view->SetTag("MainCamera");
  view->AddComponent<engine::Camera>();
  engine::GameObject* object = world.CreateObject("Crate");
  object->transform().SetPosition({0, 0, 5});
  object->AddComponent<engine::BoxCollider>(engine::Vector3{1, 1, 1});
  Block* block = object->AddComponent<Block>();
  block->health = 50;
  engine::Input& input = world.Subsystem<engine::Input>();
  input.PointerMoved(world.Subsystem<engine::Screen>().size() * 0.5f);
  int presses = 0;
  // Each press needs a frame down and a frame up to count as a new one. Damage is random, so the
  // number of presses varies, and the limit of 50 keeps the loop finite.
  while (block->health > 0 && presses < 50) {
    input.PointerDown();
    Frames(1);
    input.PointerUp();
    Frames(1);
    ++presses;
  }
  ASSERT_LE(block->health, 0);
  // The lowest possible result is 99 lost on each press: after one press, 50 - 99 = -49, which is
  // just above the bound of -50.
  EXPECT_GT(block->health, 50 - 99 * presses - 1);
  int dealtLines = 0;
  for (const std::string& line : log.Lines()) dealtLines += line.find("Crate was dealt ") != std::string::npos ? 1 : 0;
  EXPECT_EQ(dealtLines, presses);
  EXPECT_TRUE(log.Contains("Crate has died."));

  const int health = block->health;
  // Even a hit of 0 logs a second death, because health is already at or below zero. The deaths
  // are therefore counted, as the first line would satisfy a plain search.
  block->TakeDamage(0);
  EXPECT_TRUE(log.Contains("Crate was dealt 0 damage"));
  EXPECT_EQ(block->health, health);
  int deaths = 0;
  for (const std::string& line : log.Lines()) deaths += line == "Crate has died." || line.ends_with("Crate has died.") ? 1 : 0;
  EXPECT_EQ(deaths, 2) << "a hit after death dies again";
}

class FloatingTextTest : public DamageTest {
 protected:
  FloatingTextTest() {
    // The content and the named canvas are in place before Initialize, which gets only the world
    // and has to find the canvas there.
    world.Subsystem<engine::SceneManager>().Configure(content, {});
    canvas = world.CreateObject(std::string(FloatingTextController::kCanvasName));
    canvas->AddComponent<engine::Canvas>();
    FloatingTextController::Initialize(world);
  }

  engine::GameObject* canvas = nullptr;
};

// The odd screen size gives a true centre of 500.5 by 300.5, while the expected one is the whole
// 500 by 300. Each popup may be shifted up to 50 pixels on either axis, and 0.01 allows for float
// rounding.
TEST_F(FloatingTextTest, APopupShowsTheMinusNumberNearTheScreensCentreForHalfASecond) {
  world.Subsystem<engine::Screen>().SetSize({1001, 601});
  for (int i = 0; i < 20; ++i) FloatingTextController::CreateFloatingText(std::to_string(i), {});
  ASSERT_EQ(canvas->children().size(), 20u);
  engine::CanvasLayout layout;
  layout.Build(world, world.Subsystem<engine::Screen>().size());
  for (int i = 0; i < 20; ++i) {
    const engine::GameObject& popup = *canvas->children()[static_cast<std::size_t>(i)];
    EXPECT_EQ(popup.GetComponent<FloatingText>()->damageText()->text(), "-" + std::to_string(i));
    const engine::CanvasLayout::Widget* placed = layout.Find(popup);
    ASSERT_NE(placed, nullptr);
    EXPECT_NEAR(placed->rect.center().x, 500, 50.01f);
    EXPECT_NEAR(placed->rect.center().y, 300, 50.01f);
  }
  // 25 frames are about 0.42 s, so all the popups remain; 10 more make about 0.58 s, past their
  // half second.
  Frames(25);
  EXPECT_EQ(canvas->children().size(), 20u);
  Frames(10);
  EXPECT_TRUE(canvas->children().empty()) << "gone after half a second";
}

TEST_F(FloatingTextTest, APopupShowsOverTheHitPointAndAtTheCentreWhenThatIsOffThePicture) {
  world.Subsystem<engine::Screen>().SetSize({1000, 600});
  engine::GameObject* eye = world.CreateObject("Main Camera");
  eye->SetTag("MainCamera");
  eye->AddComponent<engine::Camera>()->SetFieldOfView(60);
  // Half-way from the centre to the right edge at a distance of 10: tan 30° × 10 × 5/3 / 2.
  const float halfwayRight = std::tan(std::numbers::pi_v<float> / 6) * 10 * (1000.0f / 600) / 2;
  struct Case {
    engine::Vector3 over;
    engine::Vector2 centre;
  };
  // The visible half-width at distance 10 is about 9.62, so the first point, at 4.81, lands at 500
  // + 250 = 750. The second is behind the camera, and the third, at 14.43, would fall at pixel
  // 1250 of 1000; both go to the centre.
  for (const Case& c : {Case{{halfwayRight, 0, 10}, {750, 300}}, Case{{0, 0, -10}, {500, 300}},
                        Case{{halfwayRight * 3, 0, 10}, {500, 300}}}) {
    SCOPED_TRACE(::testing::Message() << c.over.x << ", " << c.over.z);
    FloatingTextController::CreateFloatingText("7", c.over);
    engine::CanvasLayout layout;
    layout.Build(world, world.Subsystem<engine::Screen>().size());
    // No frame is stepped between cases, so earlier popups are still on the canvas and the newest
    // is the last child.
    const engine::CanvasLayout::Widget* placed = layout.Find(*canvas->children().back());
    ASSERT_NE(placed, nullptr);
    EXPECT_NEAR(placed->rect.center().x, c.centre.x, 50.01f);
    EXPECT_NEAR(placed->rect.center().y, c.centre.y, 50.01f);
  }
}

// After the canvas is destroyed, two popups log one line between them. Popups work again once
// there is a new object with the canvas name, a Block has been added and a frame has run.
TEST_F(FloatingTextTest, ACanvasWhoseSceneHasGoneShowsNothingAndSaysSoOnce) {
  world.Destroy(canvas);
  Frames(1);
  FloatingTextController::CreateFloatingText("12", {});
  FloatingTextController::CreateFloatingText("13", {});
  EXPECT_EQ(log.Lines().size(), 1u);
  EXPECT_TRUE(log.Contains("no live canvas"));

  engine::GameObject* next = world.CreateObject(std::string(FloatingTextController::kCanvasName));
  Block* target = world.CreateObject("Target")->AddComponent<Block>();
  ASSERT_TRUE(target);
  Frames(1);
  FloatingTextController::CreateFloatingText("14", {});
  EXPECT_EQ(next->children().size(), 1u) << "a new Enemy finds the new scene's canvas";
}

}  // namespace
}  // namespace game
