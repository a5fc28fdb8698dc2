/*
 * Provides the fixture that the menu tests share: a world with a menu controller whose references
 * are filled in by code, and a temporary content folder whose mode scenes are empty files. The
 * constructor registers the components, writes the build and creates the menu, but runs no frame,
 * so a test can still change the store or the fields before start-up. Tests then move time on with
 * the stepping helpers and read panels and labels through the small accessors.
 */
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/loading/ContentLibrary.h"
#include "engine/loading/SceneManager.h"
#include "engine/platform/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/GameComponents.h"
#include "game/menu/MainMenuManager.h"
#include "game/scenes/LoadingManager.h"
#include "tests/game/progress/FreshGameManager.h"
#include "tests/support/TempFolder.h"

namespace game::testing {

// A menu built in code around one MainMenuManager, with a build list of empty mode scenes in a
// content folder of its own. The menu starts in the first call of Frames.
class MainMenuWorld : public ::testing::Test {
 protected:
  static constexpr double kFrame = 1.0 / 60;

  MainMenuWorld() {
    RegisterGameComponents(content.components());
    UseBuild({"MainMenu", "campaignMode", "BossFight", "BossFight1", "EndLessMode"});
    scenes.SetRepeatable(true);
    BuildMenu();
  }

  // Writes each scene of `build` as an empty scene file and makes it the build list.
  void UseBuild(const std::vector<std::string>& build) {
    // The folder may exist already, which create_directories accepts, so a test can call UseBuild
    // again to replace the list.
    const std::filesystem::path folderOfScenes = folder.path() / "scenes";
    std::filesystem::create_directories(folderOfScenes);
    std::string list = "{\"scenes\": [";
    for (std::size_t i = 0; i < build.size(); ++i) {
      // The temporary stream closes at the end of the statement, so the file is complete before it
      // is read.
      std::ofstream(folderOfScenes / (build[i] + ".json")) << "{\"objects\": []}";
      // The comma goes before each name but the first: A and B give ["A", "B"]. Names are not
      // escaped, so they must hold no quotes.
      list += (i ? ", \"" : "\"") + build[i] + "\"";
    }
    std::ofstream(folderOfScenes / "build.json") << list << "]}";
    // ASSERT_TRUE returns from the function on failure, so it needs a function that returns void.
    ASSERT_TRUE(scenes.ConfigureFromContent(content));
  }

  void Frames(int count) {
    for (int i = 0; i < count; ++i) world.Step(kFrame);
  }
  void Seconds(double seconds) {
    // The small tolerance in the loop absorbs rounding in the summed frame times. A wait of 0.1
    // seconds is six frames, and a sum a hair short of it must not cost a seventh.
    const double until = world.time().time + seconds;
    while (world.time().time < until - 1e-9) world.Step(kFrame);
  }
  bool StepUntilScene(const std::string& sceneName, int maxFrames = 120) {
    // The name is tested before each step, so a scene already active costs no frame. The default
    // limit of 120 frames is two seconds of world time.
    for (int frame = 0; frame < maxFrames && world.activeSceneName() != sceneName; ++frame) world.Step(kFrame);
    return world.activeSceneName() == sceneName;
  }

  engine::GameObject* Panel(const std::string& name, bool active = false) {
    engine::GameObject* object = world.CreateObject(name);
    object->SetActive(active);
    return object;
  }
  engine::Text* NewText(const std::string& name) { return world.CreateObject(name)->AddComponent<engine::Text>(); }

  // Points menu at a new controller and leaves an earlier one in the world, so a test that
  // rebuilds must switch the scene first.
  void BuildMenu() {
    engine::GameObject* menuObject = world.CreateObject("Menu");
    menu = menuObject->AddComponent<MainMenuManager>();
    menu->CoinsText = {NewText("Coins1"), NewText("Coins2")};
    menu->LevelProgress = {NewText("Level1")};
    menu->ProgressFill = {world.CreateObject("Fill1")->AddComponent<engine::Image>()};
    menu->NameText = {NewText("Name1"), NewText("Name2")};
    menu->PrivacyPanel = Panel("PrivacyPanel");
    engine::GameObject* profile = Panel("UserProfilePannel");
    menu->UserProfilePannel = profile;
    menu->UserName = world.CreateObject("NameField", profile)->AddComponent<engine::InputField>();
    menu->EnterNameToContinue = Panel("EnterNameToContinue");
    menu->PlayerMode = Panel("PlayerMode");
    // Starts shown, with the button below disabled, so that unlocking the endless mode is a
    // visible change.
    menu->LockedText = Panel("LockedText", true);
    engine::GameObject* endless = world.CreateObject("EndlessMode");
    menu->EndlessMode = endless->AddComponent<engine::Button>();
    menu->EndlessMode->SetInteractable(false);
    menu->Camera = world.CreateObject("Camera");
    menu->Camera->transform().SetPosition({0, 1, -10});
    engine::GameObject* loading = Panel("LoadingScreen");
    loading->AddComponent<LoadingManager>();
    menu->LoadingScreen = loading;
    menu->LowPower = Panel("LowPower");
    menu->HighScoreEndless = NewText("HighScoreEndless");
    menu->privacyPolicyAddress = "https://redoubt.example/privacy";
    menu->developerPageAddress = "https://store.example/developer/redoubt";
    menu->tarnStoreAddress = "https://store.example/app/tarn";
    menu->quillonStoreAddress = "https://store.example/app/quillon";
  }

  std::string TextOf(const engine::Handle<engine::Text>& text) const { return text->text(); }
  // Reads the object's own flag only; an inactive parent makes no difference.
  bool Shown(const engine::Handle<engine::GameObject>& object) const { return object->activeSelf(); }

  // Members are built in this order and destroyed in reverse. The log therefore captures from
  // before the world exists until after it is gone, and the folder exists before the content
  // library that reads it.
  engine::LogCapture log;
  testsupport::TempFolder folder;
  engine::ContentLibrary content{folder.path()};
  engine::World world;
  FreshGameManager progress{world};
  engine::SceneManager& scenes = world.Subsystem<engine::SceneManager>();
  // Borrowed: the world owns the controller, and a scene switch leaves this pointer stale until
  // BuildMenu sets it again.
  MainMenuManager* menu = nullptr;
};

}  // namespace game::testing
