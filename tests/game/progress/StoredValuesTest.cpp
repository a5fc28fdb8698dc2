#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/loading/ContentLibrary.h"
#include "engine/loading/SceneManager.h"
#include "engine/platform/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/Button.h"
#include "game/GameComponents.h"
#include "game/progress/GameManager.h"
#include "game/progress/Keys.h"
#include "game/services/Services.h"
#include "tests/game/progress/FreshGameManager.h"
#include "tests/support/TempFolder.h"

namespace game {
namespace {

constexpr double kFrame = 1.0 / 60;
constexpr int kIntMax = std::numeric_limits<int>::max();
constexpr int kIntMin = std::numeric_limits<int>::min();

// What one key holds before the game starts: nothing, a number or a text.
using Stored = std::optional<engine::PreferenceValue>;

std::string Describe(const Stored& value) {
  if (!value) return "absent";
  if (const int* number = std::get_if<int>(&*value)) return std::to_string(*number);
  const std::string& text = std::get<std::string>(*value);
  return "\"" + text.substr(0, 12) + (text.size() > 12 ? "...\"" : "\"");
}

// Every key the game reads, with the numbered families at the numbers it uses.
std::vector<std::string> EveryKey() {
  std::vector<std::string> keys;
  for (std::string_view key : {keys::kCoins,
                               keys::kPower,
                               keys::kPowerNew,
                               keys::kPoweAdded,
                               keys::kLastEnergyFill,
                               keys::kHalthKitCount,
                               keys::kGernadesCountPlayer,
                               keys::kFirstCountHealth,
                               keys::kEnemyCountAchivement,
                               keys::kHeadshotCountAchivement,
                               keys::kHealthCountAchivement,
                               keys::kGrenadeCountAchivement,
                               keys::kFiveEnemiesKilledPaid,
                               keys::kChapNo,
                               keys::kCurrentChapNo,
                               keys::kCurrentLevell,
                               keys::kCHAP1,
                               keys::kONLYONCE,
                               keys::kCurrentAssaultGun,
                               keys::kCurrentSniperGun,
                               keys::kFirstTime,
                               keys::kFirstTime2,
                               keys::kCurrentOutFit,
                               keys::kCurrentGlass,
                               keys::kOUTFIT,
                               keys::kGlasses,
                               keys::kSetFirstTimeStats,
                               keys::kUSERNAME,
                               keys::kPrivacy,
                               keys::kAcceptPrivacy,
                               keys::kWasUserLogin}) {
    keys.emplace_back(key);
  }
  for (int n = 0; n < 10; ++n) {
    for (const std::string& key : {keys::UnlockedAchivement(n), keys::AssaultGunUnlock(n), keys::SniperGunUnlock(n),
                                   keys::OUTFIT(n), keys::Glasses(n)}) {
      keys.push_back(key);
    }
  }
  for (int k = 0; k < 5; ++k) {
    keys.push_back(keys::CurrentChapNo(k));
    keys.push_back(keys::ChapterUnlocked(k));
    for (int l = 0; l < 5; ++l) keys.push_back(keys::LevelUnlock(k + 1, l));
  }
  return keys;
}

// The store as the game left it, key by key.
std::map<std::string, Stored> Snapshot(const engine::PreferenceStore& prefs) {
  std::map<std::string, Stored> values;
  for (const std::string& key : EveryKey()) {
    if (!prefs.HasKey(key)) {
      values[key] = std::nullopt;
    } else if (const std::string text = prefs.GetString(key, "\x01"); text != "\x01") {
      values[key] = text;
    } else {
      values[key] = prefs.GetInt(key);
    }
  }
  return values;
}

struct RunResult {
  std::map<std::string, Stored> stored;
  std::vector<std::string> log;
};

engine::ContentLibrary& Content() {
  static engine::ContentLibrary* content = [] {
    auto* library = new engine::ContentLibrary(REDOUBT_CONTENT_DIR);
    RegisterGameComponents(library->components());
    EXPECT_TRUE(library->LoadCatalog());
    library->clips().AddDescribedSounds(library->root() / "sounds");
    return library;
  }();
  return *content;
}

void Frames(engine::World& world, int count) {
  for (int i = 0; i < count; ++i) world.Step(kFrame);
}

bool Load(engine::World& world, const std::string& scene) {
  engine::SceneManager& scenes = world.Subsystem<engine::SceneManager>();
  const bool loaded = scene.ends_with(".json") ? scenes.LoadSceneFile(scene, "Mission") : scenes.LoadScene(scene);
  Frames(world, 90);
  return loaded;
}

void CollectButtonPaths(const engine::GameObject& object, const std::string& path, std::vector<std::string>& paths) {
  if (object.GetComponent<engine::Button>()) paths.push_back(path);
  for (const std::shared_ptr<engine::GameObject>& child : object.children()) {
    CollectButtonPaths(*child, path + "/" + child->name(), paths);
  }
}

// Presses, in scene order, each button that is shown and can be pressed, the way a curious player
// would, skipping those that leave the menu; the menu's screens then read what they show.
void PressEveryButton(engine::World& world) {
  std::vector<std::string> paths;
  for (const std::shared_ptr<engine::GameObject>& root : world.roots()) CollectButtonPaths(*root, root->name(), paths);
  for (const std::string& path : paths) {
    engine::GameObject* object = world.Find(path);
    auto* button = object ? object->GetComponent<engine::Button>() : nullptr;
    if (!button || !button->interactable() || !object->activeInHierarchy()) continue;
    button->Press();
    Frames(world, 2);
    if (world.activeSceneName() != "MainMenu") return;
  }
}

// A new process with `key` holding `value`: the consent scene, the main menu, the campaign's
// chapter board and a mission played for a few seconds with each weapon class.
RunResult PlayWith(const std::string& key, const Stored& value) {
  engine::LogCapture log;
  engine::World world;
  testing::FreshGameManager progress{world};
  // The ad and analytics workers answer by frames, not by the wall clock, so that two runs log the
  // same lines whatever the machine's load.
  testsupport::TempFolder services;
  Services::Setup setup;
  setup.dataFolder = services.path();
  setup.repeatable = true;
  world.Subsystem<Services>().Configure(std::move(setup));
  EXPECT_TRUE(world.Subsystem<engine::SceneManager>().ConfigureFromContent(Content()));
  world.Subsystem<engine::SceneManager>().SetRepeatable(true);
  if (value) {
    if (const int* number = std::get_if<int>(&*value)) {
      world.prefs().SetInt(key, *number);
    } else {
      world.prefs().SetString(key, std::get<std::string>(*value));
    }
  }
  for (const std::string scene : {"Consent", "MainMenu", "campaignMode"}) EXPECT_TRUE(Load(world, scene)) << scene;
  EXPECT_TRUE(Load(world, "MainMenu"));
  PressEveryButton(world);
  const std::string mission = std::string(REDOUBT_CONTENT_DIR) + "/../tests/game/player/scenes/PlayerLevel.json";
  for (const bool assault : {true, false}) {
    GameManager::Instance().AssaultRifel = assault;
    EXPECT_TRUE(Load(world, mission)) << ::testing::PrintToString(log.Lines());
    engine::GameObject* play = world.Find("Mission/HUD/Objective/Play");
    EXPECT_TRUE(play && play->activeInHierarchy());
    if (play) play->GetComponent<engine::Button>()->Press();
    Frames(world, 180);
    EXPECT_TRUE(GameManager::Instance().IsGameStarted);
  }
  return {Snapshot(world.prefs()), log.Lines()};
}

const RunResult& Untouched() {
  static const RunResult result = PlayWith("", std::nullopt);
  return result;
}

// The lines of `run` that the run `against` did not log.
std::vector<std::string> NewLines(const RunResult& run, const RunResult& against) {
  std::vector<std::string> lines = against.log;
  std::vector<std::string> added;
  for (const std::string& line : run.log) {
    const auto seen = std::find(lines.begin(), lines.end(), line);
    if (seen == lines.end()) {
      added.push_back(line);
    } else {
      lines.erase(seen);
    }
  }
  return added;
}

// What a key means, and so which valid value a stored one must behave as.
enum class Meaning { Counter, Flag, Index };

struct KeyCase {
  std::string key;
  Meaning meaning;
  std::vector<int> special = {};  // numbers worth trying beyond the common ones
  int lastIndex = 0;              // for an index: the highest valid one
};

// The valid value the game must treat `value` as: a counter any number it holds, a flag set or
// not, an index the nearest valid one. A text stored under a number reads as nothing stored.
Stored Reference(const KeyCase& keyCase, const Stored& value) {
  const int* number = value ? std::get_if<int>(&*value) : nullptr;
  if (!number || keyCase.meaning == Meaning::Counter) return std::nullopt;
  if (keyCase.meaning == Meaning::Flag) return *number != 0 ? Stored(1) : std::nullopt;
  return std::clamp(*number, 0, keyCase.lastIndex);
}

std::vector<Stored> Values(const KeyCase& keyCase) {
  std::vector<Stored> values = {std::nullopt, -1, 0, 1, kIntMax, kIntMin, std::string("7")};
  for (int number : keyCase.special) values.emplace_back(number);
  return values;
}

class StoredValuesTest : public ::testing::TestWithParam<KeyCase> {};

// A value the game did not write starts the game, the menu and a mission without a crash, logs at
// most one line more than the nearest valid value, and leaves every other key as that value would.
TEST_P(StoredValuesTest, ABadValueIsContainedToItsKey) {
  const KeyCase& keyCase = GetParam();
  std::map<Stored, RunResult> references;
  for (const Stored& value : Values(keyCase)) {
    SCOPED_TRACE(keyCase.key + " = " + Describe(value));
    const RunResult run = PlayWith(keyCase.key, value);
    const Stored reference = Reference(keyCase, value);
    if (!references.contains(reference)) references.emplace(reference, PlayWith(keyCase.key, reference));
    const RunResult& valid = references.at(reference);
    const std::vector<std::string> added = NewLines(run, valid);
    EXPECT_LE(added.size(), 1u) << ::testing::PrintToString(added);
    for (const auto& [key, stored] : run.stored) {
      if (key == keyCase.key) continue;
      const Stored& expected = valid.stored.at(key);
      EXPECT_EQ(stored, expected) << key << ": " << Describe(stored) << " instead of " << Describe(expected)
                                  << " as with " << Describe(reference);
    }
  }
}

// The text keys: a number stored in their place, texts no screen expects.
TEST(StoredTextsTest, ABadTextIsContainedToItsKey) {
  for (const std::string& key : {std::string(keys::kLastEnergyFill), std::string(keys::kUSERNAME)}) {
    for (const Stored& value :
         std::vector<Stored>{std::nullopt, std::string(), 7, std::string(10000, 'x'), std::string("\xff\xfe"),
                             std::string("a'b\";--"), std::string("2026-13-45 99:99:99")}) {
      SCOPED_TRACE(key + " = " + Describe(value));
      const RunResult run = PlayWith(key, value);
      EXPECT_LE(NewLines(run, Untouched()).size(), 1u) << ::testing::PrintToString(NewLines(run, Untouched()));
      for (const auto& [other, stored] : run.stored) {
        if (other != key) {
          EXPECT_EQ(stored, Untouched().stored.at(other)) << other;
        }
      }
    }
  }
}

std::vector<KeyCase> Cases() {
  std::vector<KeyCase> cases;
  for (std::string_view key :
       {keys::kCoins, keys::kPower, keys::kHalthKitCount, keys::kGernadesCountPlayer, keys::kEnemyCountAchivement,
        keys::kHeadshotCountAchivement, keys::kHealthCountAchivement, keys::kGrenadeCountAchivement}) {
    cases.push_back({std::string(key), Meaning::Counter, {9, 10, 11}});
  }
  for (std::string_view key : {keys::kPowerNew, keys::kPoweAdded, keys::kFirstCountHealth, keys::kFiveEnemiesKilledPaid,
                               keys::kCHAP1, keys::kONLYONCE, keys::kFirstTime, keys::kFirstTime2,
                               keys::kSetFirstTimeStats, keys::kPrivacy, keys::kAcceptPrivacy, keys::kWasUserLogin}) {
    cases.push_back({std::string(key), Meaning::Flag});
  }
  for (const std::string& key : {keys::UnlockedAchivement(0), keys::AssaultGunUnlock(1), keys::SniperGunUnlock(1),
                                 keys::OUTFIT(1), keys::Glasses(1), keys::CurrentChapNo(1), keys::LevelUnlock(1, 1)}) {
    cases.push_back({key, Meaning::Flag});
  }
  cases.push_back({std::string(keys::kChapNo), Meaning::Index, {4, 5, 9}, 4});
  cases.push_back({std::string(keys::kCurrentChapNo), Meaning::Index, {4, 5}, 4});
  cases.push_back({std::string(keys::kCurrentLevell), Meaning::Index, {4, 5, 99}, 4});
  for (std::string_view key :
       {keys::kCurrentAssaultGun, keys::kCurrentSniperGun, keys::kCurrentOutFit, keys::kCurrentGlass}) {
    cases.push_back({std::string(key), Meaning::Index, {2, 3, 7, 99}, 2});
  }
  return cases;
}

std::string CaseName(const ::testing::TestParamInfo<KeyCase>& info) {
  std::string name;
  for (char c : info.param.key) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  return name;
}

INSTANTIATE_TEST_SUITE_P(EveryKey, StoredValuesTest, ::testing::ValuesIn(Cases()), CaseName);

}  // namespace
}  // namespace game
