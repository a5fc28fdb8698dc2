/*
 * Turns the stored chapter and level choice into a scene name and starts its load, taking energy
 * on the way. All checks that can refuse the launch run before the energy is written, so a refusal
 * costs nothing. After that the loader's failure callback is the only path here that returns the
 * energy and reopens the button.
 */
#include "game/menu/LevelManager.h"

#include <algorithm>
#include <cstddef>
#include <string>

#include "engine/core/World.h"
#include "engine/loading/SceneManager.h"
#include "engine/platform/Log.h"
#include "engine/scenes/FieldWriters.h"
#include "game/progress/GameManager.h"
#include "game/progress/Keys.h"
#include "game/scenes/LoadingManager.h"

namespace game {
namespace {

constexpr int kChapters = 5;
constexpr int kLevelsPerChapter = 5;
// Chapters 1 to 3 charge energy and have scenes of their own; chapters 4 and 5 replay chapter 1's.
constexpr int kLastChargedChapterIndex = 2;

// Index 0 and indices outside the chapters log nothing; index 1 logs "chapter 2" five times. It
// runs before the range check in the launch, so it has to tolerate any stored value.
void LogChapterPasses(int chapterIndex) {
  if (chapterIndex < 1 || chapterIndex >= kChapters) return;
  // One line per pass over the five level slots, as the launch has always written them.
  for (int pass = 0; pass < kLevelsPerChapter; ++pass) engine::log::Info("chapter " + std::to_string(chapterIndex + 1));
}

}  // namespace

void LevelManager::Describe(engine::ComponentType::Builder& type) {
  type.Field<&LevelManager::Loading>("Loading")
      .Field<&LevelManager::LowPower>("LowPower")
      .Field<&LevelManager::LevelPower>("LevelPower")
      .Operation<&LevelManager::loadLevel>("loadLevel");
}

void LevelManager::loadLevel() {
  engine::PreferenceStore& prefs = world()->prefs();
  const int chapterIndex = prefs.GetInt(keys::kChapNo);
  const int levelIndex = GameManager::Instance().CurrentLevelNumber;
  LogChapterPasses(chapterIndex);
  if (chapterIndex < 0 || chapterIndex >= kChapters || levelIndex < 0 || levelIndex >= kLevelsPerChapter) {
    engine::log::Error("LevelManager: no level to launch for the stored \"ChapNo\" " + std::to_string(chapterIndex) +
                       " and level index " + std::to_string(levelIndex) + " (both run 0 to 4)");
    return;
  }
  const int chapterNumber = chapterIndex + 1;
  // Unlock keys combine a chapter number counted from 1 with a level index counted from 0. A
  // locked level is refused without a log line.
  if (prefs.GetInt(keys::LevelUnlock(chapterNumber, levelIndex)) != 1) return;
  if (loadStarted_) {
    engine::log::Error("LevelManager: a level is already loading; the launch is refused");
    return;
  }
  const bool charged = chapterIndex <= kLastChargedChapterIndex;
  const int sceneChapter = charged ? chapterNumber : 1;
  // The level index comes first, then the chapter number: chapter index 1 with level index 3 gives
  // "Level32", while chapter index 4 with the same level gives "Level31".
  const std::string sceneName = "Level" + std::to_string(levelIndex) + std::to_string(sceneChapter);
  if (!InBuildList(sceneName)) {
    engine::log::Error("LevelManager: the level scene \"" + sceneName +
                       "\" is not in the build list; the launch is refused and no energy is charged");
    return;
  }
  // Free chapters take 0 without consulting LevelPower, so a short list can't block them. An empty
  // optional means refusal, which is distinct from a cost of 0.
  const std::optional<int> cost = charged ? Cost(levelIndex) : 0;
  if (!cost) return;
  const int power = prefs.GetInt(keys::kPower);
  if (charged && power < *cost) {
    if (engine::GameObject* notice = LowPower.get()) notice->SetActive(true);
    return;
  }
  // Obtained before the charge, so that a launch without a loading manager leaves the energy as it
  // was.
  LoadingManager* loader = ShowLoading(sceneName);
  if (!loader) return;
  // Paid before the load starts: a launch abandoned while loading stays paid for, while one whose
  // load fails is given its energy back.
  const int paid = charged ? *cost : 0;
  if (charged) prefs.SetInt(keys::kPower, power - paid);
  loadStarted_ = true;
  // The flag is already set here, so a failure reported during this call would still clear it. The
  // callback holds a handle and does nothing once this component is gone.
  loader->TryLoadLevel(sceneName, [self = engine::Handle<LevelManager>(this), paid] {
    if (self) self->LaunchFailed(paid);
  });
}

void LevelManager::LaunchFailed(int paid) {
  loadStarted_ = false;
  // The balance is read afresh and the payment added, which keeps any change made to the energy
  // during the load.
  if (paid > 0) world()->prefs().SetInt(keys::kPower, world()->prefs().GetInt(keys::kPower) + paid);
  if (engine::GameObject* panel = Loading.get()) panel->SetActive(false);
}

std::optional<int> LevelManager::Cost(int levelIndex) const {
  if (static_cast<std::size_t>(levelIndex) >= LevelPower.size()) {
    engine::log::Error("LevelManager: LevelPower has no cost for level index " + std::to_string(levelIndex) + " (" +
                       std::to_string(LevelPower.size()) + " entries); the launch is refused");
    return std::nullopt;
  }
  return LevelPower[static_cast<std::size_t>(levelIndex)];
}

bool LevelManager::InBuildList(const std::string& sceneName) const {
  const std::vector<std::string>& scenes = world()->Subsystem<engine::SceneManager>().buildList();
  return std::find(scenes.begin(), scenes.end(), sceneName) != scenes.end();
}

LoadingManager* LevelManager::ShowLoading(const std::string& sceneName) {
  // The panel's own loading manager wakes as the panel is shown, so it is read afterwards.
  if (engine::GameObject* panel = Loading.get()) panel->SetActive(true);
  LoadingManager* loader = LoadingManager::instance.get();
  if (!loader) {
    engine::log::Error("LevelManager: no loading manager to load \"" + sceneName + "\"; the launch is refused");
    if (engine::GameObject* panel = Loading.get()) panel->SetActive(false);
    return nullptr;
  }
  return loader;
}

}  // namespace game
