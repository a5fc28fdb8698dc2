/*
 * Handles the pause, resume, home, restart, next and rating buttons of a gameplay scene, and
 * records a campaign win. Panels and crosshair are reached through the GamePlayHandler on the same
 * object. Pausing sets the world's time scale to 0, and each way out of the pause sets it back to
 * 1. The next button passes a campaign win to RecordWin, which either unlocks the following level
 * or finishes the chapter, writing to both the preference store and the GameManager.
 */
#include "game/mission/MissionNavigation.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/scenes/FieldWriters.h"
#include "engine/loading/SceneManager.h"
#include "game/mission/GamePlayHandler.h"
#include "game/mission/PanelWidgets.h"
#include "game/player/SoldierCrosshair.h"
#include "game/progress/GameManager.h"
#include "game/progress/Keys.h"
#include "game/services/Admob_Manager_7_4_0.h"
#include "game/services/FirebaseHandler.h"

namespace game {
namespace {

constexpr std::string_view kMainMenu = "MainMenu";
constexpr int kLevelsPerChapter = 5;
constexpr int kLastLevel = kLevelsPerChapter - 1;
constexpr int kChapters = 5;
// The chapters whose won levels count towards the menu's progress fraction.
constexpr int kChaptersWithProgress = 3;
// Added once per level unlocked and once per chapter finished, so winning all five levels of a
// chapter once adds 4 + 1 steps, about 0.35.
constexpr float kProgressPerLevel = 0.07f;

void AskForInterstitial() {
  if (Admob_Manager_7_4_0* ads = Admob_Manager_7_4_0::Instance()) ads->ShowInterstitialAd();
}

bool IsLevelIndex(int index) { return index >= 0 && index < kLevelsPerChapter; }

}  // namespace

void MissionNavigation::Describe(engine::ComponentType::Builder& type) {
  type.Field<&MissionNavigation::storePage>("storePage")
      .Operation<&MissionNavigation::PauseClick>("PauseClick")
      .Operation<&MissionNavigation::ResumeClick>("ResumeClick")
      .Operation<&MissionNavigation::HomeClick>("HomeClick")
      .Operation<&MissionNavigation::RestartClick>("RestartClick")
      .Operation<&MissionNavigation::NExtClick>("NExtClick")
      .Operation<&MissionNavigation::rateus>("rateus");
}

// Returns null after logging when the object has no controller; callers then skip the panels and
// crosshair, but still change the time scale.
GamePlayHandler* MissionNavigation::Controller() {
  GamePlayHandler* controller = gameObject().GetComponent<GamePlayHandler>();
  if (!controller) {
    engine::log::Error("MissionNavigation in \"" + world()->activeSceneName() + "\": no GamePlayHandler on \"" +
                       gameObject().name() + "\" whose panels to use");
  }
  return controller;
}

void MissionNavigation::EnableCrosshair(bool enabled) {
  GamePlayHandler* controller = Controller();
  if (!controller) return;
  if (SoldierCrosshair* crosshair = controller->crosshair().get()) crosshair->SetEnabled(enabled);
}

void MissionNavigation::PauseClick() {
  EnableCrosshair(false);
  if (GamePlayHandler* controller = Controller()) {
    panel::Show(controller->Coins1, GameManager::Instance().GetCoins());
    panel::SetActive(controller->PauseMenu, true);
  }
  world()->SetTimeScale(0);
  AskForInterstitial();
}

void MissionNavigation::ResumeClick() {
  EnableCrosshair(true);
  world()->SetTimeScale(1);
  if (GamePlayHandler* controller = Controller()) panel::SetActive(controller->PauseMenu, false);
}

void MissionNavigation::HomeClick() {
  world()->Subsystem<engine::SceneManager>().LoadScene(kMainMenu);
  SetTimeScaleAndAskForAd();
}

void MissionNavigation::RestartClick() {
  // A restart from the pause panel would otherwise begin frozen.
  world()->SetTimeScale(1);
  world()->Subsystem<engine::SceneManager>().LoadScene(world()->activeSceneName());
}

void MissionNavigation::rateus() { world()->urlOpener().Open(storePage); }

void MissionNavigation::NExtClick() {
  world()->Subsystem<engine::SceneManager>().LoadScene(kMainMenu);
  // A boss fight won outside the campaign leaves the level index of the last campaign level
  // behind; recording it would unlock a level the player never played.
  const GamePlayHandler* controller = gameObject().GetComponent<GamePlayHandler>();
  // The mode is tested on a direct lookup, so a missing controller means no recording and no log
  // line.
  if (controller && controller->Mode == GamePlayHandler::kCampaignMode) RecordWin();
  SetTimeScaleAndAskForAd();
}

void MissionNavigation::SetTimeScaleAndAskForAd() {
  world()->SetTimeScale(1);
  AskForInterstitial();
}

void MissionNavigation::RecordWin() {
  // Copied before the passes, because FinishChapter resets CurrentLevelNumber to 0.
  const int won = GameManager::Instance().CurrentLevelNumber;
  if (!IsLevelIndex(won)) {
    engine::log::Error("MissionNavigation in \"" + world()->activeSceneName() + "\": the level won, index " +
                       std::to_string(won) + ", is not a level index 0 to 4; no progress is recorded");
    return;
  }
  // At most one pass records anything. With won = 1, only p = 2 unlocks a level; with won = 4,
  // pass 0 finishes the chapter and ends the loop, so the win is not applied again to the chapter
  // just chosen.
  for (int p = 0; p < kLevelsPerChapter; ++p) {
    if (RecordPass(p, won)) return;
  }
}

// Returns true only when the chapter was finished, which tells RecordWin to stop.
bool MissionNavigation::RecordPass(int p, int won) {
  // Read afresh in each pass: finishing a chapter chooses the next one.
  const int chapterIndex = world()->prefs().GetInt(keys::kChapNo);
  // A stored chapter outside 0 to 4 makes every pass do nothing.
  if (chapterIndex < 0 || chapterIndex >= kChapters) return false;
  if (p == won + 1) UnlockNextLevel(chapterIndex, p, won);
  // The last chapter has no successor, so winning its last level records nothing here.
  if (won != kLastLevel || chapterIndex == kChapters - 1) return false;
  FinishChapter(chapterIndex);
  return true;
}

// Expects p to be won + 1, which the caller's test and loop keep within 1 to 4. Level indexes
// count from 0, while chapter numbers in keys and events count from 1.
void MissionNavigation::UnlockNextLevel(int chapterIndex, int p, int won) {
  GameManager& progress = GameManager::Instance();
  engine::PreferenceStore& prefs = world()->prefs();
  const int chapterNumber = chapterIndex + 1;
  const std::string unlockKey = keys::LevelUnlock(chapterNumber, p);
  // Must be read before the key is set to 1 below, or no level would ever count as new.
  const bool newlyUnlocked = prefs.GetInt(unlockKey) == 0;
  if (chapterIndex < kChaptersWithProgress) progress.Progress += kProgressPerLevel;
  prefs.SetInt(unlockKey, 1);
  if (chapterIndex == 1 || chapterIndex == 2) ++progress.DummyCurrentLevelNumber;
  // A replayed level unlocks nothing new, so the highlighted level stays where it is.
  if (chapterIndex < kChaptersWithProgress && newlyUnlocked) AdvanceHighlightedLevel();
  // Reports the level won, not the one unlocked: chapter index 0 with won = 1 sends "Ch_1_Lvl_2".
  if (chapterIndex < kChapters - 1) SendProgressEvent(chapterNumber, won + 1);
}

void MissionNavigation::AdvanceHighlightedLevel() {
  engine::PreferenceStore& prefs = world()->prefs();
  // A stored 3 becomes 4; a stored 4 would become 5, so it is logged and kept.
  const int advanced = prefs.GetInt(keys::kCurrentLevell) + 1;
  if (!IsLevelIndex(advanced)) {
    engine::log::Error("MissionNavigation in \"" + world()->activeSceneName() + "\": \"CurrentLevell\" would become " +
                       std::to_string(advanced) + ", outside the level indexes 0 to 4; it is left as it is");
    return;
  }
  prefs.SetInt(keys::kCurrentLevell, advanced);
}

// Called with chapter indexes 0 to 3 only, so nextChapter stays within 1 to 4 and is a valid index
// to store.
void MissionNavigation::FinishChapter(int chapterIndex) {
  GameManager& progress = GameManager::Instance();
  engine::PreferenceStore& prefs = world()->prefs();
  const int nextChapter = chapterIndex + 1;
  if (chapterIndex < kChaptersWithProgress) progress.Progress += kProgressPerLevel;
  if (chapterIndex == 0) prefs.SetInt(keys::kCHAP1, 1);
  prefs.SetInt(keys::CurrentChapNo(nextChapter), 1);
  // From here a fresh read of the chapter gives the next one; the event below still names the
  // finished chapter, because it uses the parameter.
  prefs.SetInt(keys::kChapNo, nextChapter);
  if (chapterIndex == 0) prefs.SetInt(keys::kCurrentLevell, 0);
  progress.CurrentLevelNumber = 0;
  SendProgressEvent(chapterIndex + 1, kLevelsPerChapter);
}

void MissionNavigation::SendProgressEvent(int chapterNumber, int levelNumber) {
  // Without a handler the event is lost, as it is before analytics is ready.
  if (FirebaseHandler* analytics = FirebaseHandler::instance.get()) {
    analytics->LogCustomEvent("Ch_" + std::to_string(chapterNumber) + "_Lvl_" + std::to_string(levelNumber));
  }
}

}  // namespace game
