#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/loading/ContentLibrary.h"
#include "engine/loading/SceneManager.h"
#include "engine/platform/Log.h"
#include "engine/routines/Routine.h"
#include "engine/ui/Text.h"
#include "game/GameComponents.h"
#include "game/mission/GamePlayHandler.h"
#include "game/progress/GameManager.h"
#include "tests/game/progress/FreshGameManager.h"

namespace game::testing {

// Stands in for what later brings the mission's end: it answers the routines that the controller
// starts by name on its own object, and notes each start.
class MissionEndStandIn : public engine::Component {
 public:
  static void Describe(engine::ComponentType::Builder& type) {
    type.Operation<&MissionEndStandIn::LevelCompleteed>("LevelCompleteed")
        .Operation<&MissionEndStandIn::loadboss>("loadboss")
        .Operation<&MissionEndStandIn::bossEscaped>("bossEscaped");
  }
  engine::Routine LevelCompleteed() { return Note("LevelCompleteed"); }
  engine::Routine loadboss() { return Note("loadboss"); }
  engine::Routine bossEscaped() { return Note("bossEscaped"); }

  std::vector<std::string> started;

 private:
  engine::Routine Note(std::string name) {
    started.push_back(std::move(name));
    co_await engine::NextFrame();
  }
};

// Stands in for the player's input component: counts the weapon set-ups asked of it.
class WeaponSetUpStandIn : public engine::Component {
 public:
  static void Describe(engine::ComponentType::Builder& type) {
    type.Operation<&WeaponSetUpStandIn::updateWeapons>("updateWeapons");
  }
  void updateWeapons() { ++setUps; }

  int setUps = 0;
};

// A world with the game's components and a fresh progress object, in which a test opens one of
// the small gameplay scenes of tests/game/mission/scenes: "Campaign" (a campaign level with kill
// targets 0, 8, 12, 15 and 20 and an objective screen), "Endless" (the wave mode) and "Neither"
// (no mode, as the boss scenes are launched). Each has the heads-up display the controller keeps.
class MissionScene : public ::testing::Test {
 protected:
  static constexpr double kFrame = 1.0 / 60;

  MissionScene() {
    RegisterGameComponents(content.components());
    scenes.Configure(content, {});
  }

  // Opens the scene file `file` as the scene `sceneName`. The scene joins the world in the frame
  // this steps; its controller starts in the next, so a test may still set the progress first.
  // The stand-ins join the controller's object and the player unless `withoutEndRoutines`.
  void Open(const std::string& file, const std::string& sceneName, bool withoutEndRoutines = false) {
    ASSERT_TRUE(scenes.LoadSceneFile(content.ScenePath(file), sceneName));
    world.Step(kFrame);
    ASSERT_EQ(world.activeSceneName(), sceneName);
    engine::GameObject* holder = world.Find("GamePlay");
    ASSERT_NE(holder, nullptr);
    handler = holder->GetComponent<GamePlayHandler>();
    ASSERT_NE(handler, nullptr);
    endStandIn = withoutEndRoutines ? nullptr : holder->AddComponent<MissionEndStandIn>();
    weaponStandIn = world.Find("Player")->AddComponent<WeaponSetUpStandIn>();
  }

  void Frames(int count) {
    for (int i = 0; i < count; ++i) world.Step(kFrame);
  }
  // Steps whole frames for about `seconds` of frame time.
  void StepSeconds(double seconds) { Frames(static_cast<int>(seconds / kFrame + 0.5)); }

  GameManager& progress() { return GameManager::Instance(); }
  static const std::string& TextOf(const engine::Handle<engine::Text>& text) { return text->text(); }
  static bool Shown(const engine::Handle<engine::GameObject>& object) { return object->activeSelf(); }
  static bool Shown(const engine::Handle<engine::Text>& text) { return text->gameObject().activeSelf(); }

  engine::LogCapture log;
  engine::ContentLibrary content{std::string(REDOUBT_CONTENT_DIR) + "/../tests/game/mission"};
  engine::World world;
  FreshGameManager fresh{world};
  engine::SceneManager& scenes = world.Subsystem<engine::SceneManager>();
  GamePlayHandler* handler = nullptr;
  MissionEndStandIn* endStandIn = nullptr;
  WeaponSetUpStandIn* weaponStandIn = nullptr;
};

}  // namespace game::testing
