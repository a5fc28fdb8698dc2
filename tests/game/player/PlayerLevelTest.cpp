#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/TouchControls.h"
#include "engine/input/TouchLookZone.h"
#include "engine/loading/ContentLibrary.h"
#include "engine/loading/SceneManager.h"
#include "engine/media/AudioOutput.h"
#include "engine/platform/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/CharacterMotor.h"
#include "framework/FightBrain.h"
#include "game/GameComponents.h"
#include "game/mission/GamePlayHandler.h"
#include "game/player/SoldierHealth.h"
#include "game/player/SoldierInput.h"
#include "game/player/SoldierMovement.h"
#include "game/progress/GameManager.h"
#include "game/progress/Keys.h"
#include "tests/game/progress/FreshGameManager.h"

namespace game {
namespace {

// Stands in for the mission's end, which answers the player's death by name on the controller's
// object.
class MissionEndStandIn : public engine::Component {
 public:
  static void Describe(engine::ComponentType::Builder& type) { type.Operation<&MissionEndStandIn::OnDead>("OnDead"); }
  void OnDead() { ++deaths; }
  int deaths = 0;
};

// Stands in for the campaign spawner, which hears of each enemy's end.
class SpawnerStandIn : public engine::Component {
 public:
  static void Describe(engine::ComponentType::Builder& type) { type.Operation<&SpawnerStandIn::killEnemy>("killEnemy"); }
  void killEnemy() { ++kills; }
  int kills = 0;
};

// The test level (tests/game/player/scenes/PlayerLevel.json) with the game's content: three cover
// points, the mission template (HUD, controller, player) and five enemies that walk in once play
// starts. The tests play it through the player's own controls: HUD buttons, the touch buttons
// and drags of the look zone, reading the world only to decide what to press.
class PlayerLevelTest : public ::testing::Test {
 protected:
  static constexpr double kFrame = 1.0 / 60;

  PlayerLevelTest() {
    RegisterGameComponents(content.components());
    EXPECT_TRUE(content.LoadCatalog());
    content.clips().AddDescribedSounds(content.root() / "sounds");
    content.components().Register<MissionEndStandIn>();
    content.components().Register<SpawnerStandIn>();
    scenes.Configure(content, {});
  }

  // Opens the level and presses the objective screen's play button.
  void Play() {
    ASSERT_TRUE(scenes.LoadSceneFile(std::string(REDOUBT_CONTENT_DIR) + "/../tests/game/player/scenes/PlayerLevel.json",
                                     "PlayerLevel"))
        << ::testing::PrintToString(log.Lines());
    world.Step(kFrame);
    hud = world.Find("Mission/HUD");
    player = world.Find("Mission/Player");
    ASSERT_NE(hud, nullptr);
    ASSERT_NE(player, nullptr);
    endStandIn = hud->AddComponent<MissionEndStandIn>();
    Frames(1);
    ASSERT_TRUE(Shown("Objective"));
    Click("Objective/Play");
    ASSERT_TRUE(GameManager::Instance().IsGameStarted);
    // Active from now on.
    engine::GameObject* spawner = world.Find("Spawner");
    ASSERT_NE(spawner, nullptr);
    spawnerStandIn = spawner->AddComponent<SpawnerStandIn>();
  }

  // The level's wiring holds: nothing is logged but the cover moves.
  void TearDown() override {
    for (const std::string& line : log.Lines()) {
      if (!line.starts_with("NewCoverPos: ")) ADD_FAILURE() << line;
    }
  }

  void Frames(int count) {
    for (int i = 0; i < count; ++i) world.Step(kFrame);
  }
  void Seconds(double seconds) { Frames(static_cast<int>(std::lround(seconds / kFrame))); }
  // Steps until `done` holds, for at most `seconds`; whether it held.
  bool StepUntil(const std::function<bool()>& done, double seconds) {
    for (int i = 0; i < static_cast<int>(seconds / kFrame) && !done(); ++i) world.Step(kFrame);
    return done();
  }

  engine::GameObject* Hud(const std::string& path) const { return hud->FindChild(path); }
  bool Shown(const std::string& path) const { return Hud(path)->activeInHierarchy(); }
  const std::string& TextAt(const std::string& path) const { return Hud(path)->GetComponent<engine::Text>()->text(); }
  void Click(const std::string& path) {
    Hud(path)->GetComponent<engine::Button>()->Press();
    Frames(1);
  }

  bool AtCover(const std::string& cover) const {
    const engine::Vector3 point = world.Find(cover)->transform().position();
    return engine::Distance(player->transform().position(), point) < 0.6f && input()->enabled();
  }
  SoldierInput* input() const { return player->GetComponent<SoldierInput>(); }
  SoldierHealth* health() const { return player->GetComponent<SoldierHealth>(); }
  engine::PreferenceStore& prefs() { return world.prefs(); }

  // Turns the aim, by drags of the look zone, so that the camera's ray runs through `point` (level
  // with the camera's pivot): the camera sits kSide to the right of the line from the pivot.
  void DragAimOnto(engine::Vector3 point) {
    constexpr float kSide = 0.6f;
    const engine::Vector3 from = player->transform().position();
    const float dx = point.x - from.x;
    const float dz = point.z - from.z;
    const float toPoint = std::atan2(dx, dz) * 180 / std::numbers::pi_v<float>;
    const float sideAngle = std::asin(kSide / std::hypot(dx, dz)) * 180 / std::numbers::pi_v<float>;
    const float smoothing = Hud("Controls/TouchLook")->GetComponent<engine::TouchLookZone>()->smoothing;
    touch.DragLookZone({(toPoint - sideAngle - input()->yaw()) / smoothing, input()->pitch() / smoothing});
    Frames(2);
  }

  engine::LogCapture log;
  engine::ContentLibrary content{REDOUBT_CONTENT_DIR};
  engine::World world;
  testing::FreshGameManager fresh{world};
  engine::SceneManager& scenes = world.Subsystem<engine::SceneManager>();
  engine::TouchControls& touch = world.Subsystem<engine::TouchControls>();
  engine::GameObject* hud = nullptr;
  engine::GameObject* player = nullptr;
  MissionEndStandIn* endStandIn = nullptr;
  SpawnerStandIn* spawnerStandIn = nullptr;
};

TEST_F(PlayerLevelTest, AnEnemyWalksInAndFallsToAHeadShotThroughTheHudsSniperRifle) {
  Play();
  ASSERT_TRUE(StepUntil([&] { return AtCover("Cover1"); }, 5));
  // The menu's shop would have unlocked it; the switch shows it and equips it.
  prefs().SetInt(keys::SniperGunUnlock(0), 1);
  for (int i = 0; i < 3; ++i) Click("Controls/GunSwitch/Next");
  EXPECT_TRUE(Shown("Controls/GunSwitch/Buttons/Gun3"));
  EXPECT_EQ(player->GetComponent<framework::CharacterMotor>()->equippedSlot(), 4);
  EXPECT_TRUE(Shown("Controls/Scope"));

  engine::GameObject* enemy = world.Find("Spawner/Enemy1");
  auto* brain = enemy->GetComponent<framework::FightBrain>();
  EXPECT_FALSE(brain->enabled());
  const engine::Vector3 startPos = enemy->GetComponent<SoldierMovement>()->StartPos;
  // Its brain starts within 2 m of the start position and keeps it from there.
  ASSERT_TRUE(StepUntil([&] { return brain->enabled(); }, 10));
  EXPECT_LT(engine::Distance(enemy->transform().position(), startPos), 2.5f);
  Seconds(1);

  const engine::Vector3 head = enemy->FindChild("Head")->transform().position();
  DragAimOnto(head);
  ASSERT_LT(engine::Distance(input()->aimPoint(), head), 0.2f);
  touch.Press("Fire");
  const auto* enemyHealth = enemy->GetComponent<framework::CharacterHealth>();
  EXPECT_TRUE(StepUntil([&] { return enemyHealth->isDead(); }, 1));
  touch.Release("Fire");
  Frames(2);
  const auto& played = world.Subsystem<engine::AudioOutput>().played();
  const auto sounded = [&](std::string_view clip) {
    return std::any_of(played.begin(), played.end(), [&](const auto& sound) { return sound.clip == clip; });
  };
  EXPECT_TRUE(sounded("music_desert")) << "the mission's music";
  EXPECT_TRUE(sounded("sniper_shot")) << "the rifle's own shot";
  EXPECT_TRUE(sounded("death")) << "the enemy's death";

  EXPECT_TRUE(Shown("KillCounter"));
  EXPECT_EQ(TextAt("KillCounter/Count"), "1");
  EXPECT_EQ(TextAt("TopBar/Stats/Kills"), "1 / 5");
  EXPECT_EQ(prefs().GetInt(keys::kEnemyCountAchivement), 1);
  EXPECT_EQ(spawnerStandIn->kills, 1);
  EXPECT_EQ(TextAt("TopBar/Stats/HeadShots"), "0");
  Seconds(1.1);
  EXPECT_EQ(TextAt("TopBar/Stats/HeadShots"), "1");
  EXPECT_TRUE(Shown("HeadShotIcon"));
  EXPECT_EQ(prefs().GetInt(keys::kHeadshotCountAchivement), 1);
  Seconds(1);
  EXPECT_EQ(world.Find("Spawner/Enemy1"), nullptr);
}

TEST_F(PlayerLevelTest, GrenadesAndMedkitsAreSpentFromTheStoredCounts) {
  Play();
  ASSERT_TRUE(StepUntil([&] { return AtCover("Cover1"); }, 5));
  // The first mission's grant.
  EXPECT_EQ(TextAt("Controls/Grenade/Count"), "10");
  EXPECT_EQ(TextAt("Controls/Medkit/Count"), "10");

  Click("Controls/Grenade");
  EXPECT_EQ(prefs().GetInt(keys::kGernadesCountPlayer), 9);
  EXPECT_EQ(TextAt("Controls/Grenade/Count"), "9");

  // At full health a medkit is not spent.
  Click("Controls/Medkit");
  EXPECT_EQ(prefs().GetInt(keys::kHalthKitCount), 10);
  ASSERT_TRUE(StepUntil([&] { return health()->health() < health()->maxHealth(); }, 30));
  Click("Controls/Medkit");
  EXPECT_EQ(prefs().GetInt(keys::kHalthKitCount), 9);
  EXPECT_EQ(TextAt("Controls/Medkit/Count"), "9");
  EXPECT_EQ(health()->health(), health()->maxHealth());
}

TEST_F(PlayerLevelTest, ThePlayersDeathFailsTheMission) {
  Play();
  ASSERT_TRUE(StepUntil([&] { return health()->isDead(); }, 180));
  Frames(2);
  EXPECT_TRUE(GameManager::Instance().Failed);
  EXPECT_EQ(endStandIn->deaths, 1);
  EXPECT_TRUE(Shown("LowHealth"));
}

}  // namespace
}  // namespace game
