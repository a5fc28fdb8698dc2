/*
 * Sets up the main menu and keeps its displays in step with the player's progress. Describe
 * publishes the fields and operations by name for scene data, and Start then runs once the scene
 * is live: it registers the controller, opens what has been earned, fills the displays, seeds the
 * campaign keys on a first run and picks the first panel. Values come from two places, the
 * GameManager object for coins, level, progress and score, and the preference store for flags and
 * the name. The counter methods change GameManager alone, so a display shows the new value after
 * its own refresh method runs.
 */
#include "game/menu/MainMenuManager.h"

#include <string>

#include "engine/core/World.h"
#include "engine/input/CursorLockMode.h"
#include "engine/input/TouchControls.h"
#include "engine/media/Animator.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/scenes/FieldWriters.h"
#include "game/progress/GameManager.h"
#include "game/progress/Keys.h"

namespace game {
namespace {

constexpr int kChapters = 5;
constexpr int kLevelsPerChapter = 5;
constexpr int kFreeCoins = 1000;
constexpr float kProgressStep = 0.07f;

}  // namespace

// The strings are the names that scene data uses, so renaming one breaks scenes that refer to it,
// while the C++ member can be renamed freely. AddCoins needs the cast because it is overloaded:
// the cast picks the version taking an int, and the bare address would be ambiguous.
void MainMenuManager::Describe(engine::ComponentType::Builder& type) {
  type.Field<&MainMenuManager::CoinsText>("CoinsText")
      .Field<&MainMenuManager::LevelProgress>("LevelProgress")
      .Field<&MainMenuManager::ProgressFill>("ProgressFill")
      .Field<&MainMenuManager::NameText>("NameText")
      .Field<&MainMenuManager::PrivacyPanel>("PrivacyPanel")
      .Field<&MainMenuManager::UserProfilePannel>("UserProfilePannel")
      .Field<&MainMenuManager::UserName>("UserName")
      .Field<&MainMenuManager::EnterNameToContinue>("EnterNameToContinue")
      .Field<&MainMenuManager::PlayerMode>("PlayerMode")
      .Field<&MainMenuManager::LockedText>("LockedText")
      .Field<&MainMenuManager::EndlessMode>("EndlessMode")
      .Field<&MainMenuManager::Camera>("Camera")
      .Field<&MainMenuManager::LoadingScreen>("LoadingScreen")
      .Field<&MainMenuManager::LowPower>("LowPower")
      .Field<&MainMenuManager::HighScoreEndless>("HighScoreEndless")
      .Field<&MainMenuManager::AssaultGunName>("AssaultGunName")
      .Field<&MainMenuManager::AssaultGunNameText>("AssaultGunNameText")
      .Field<&MainMenuManager::AssaultGunDescription>("AssaultGunDescription")
      .Field<&MainMenuManager::AssaultGunDescriptionText>("AssaultGunDescriptionText")
      .Field<&MainMenuManager::SniperGunName>("SniperGunName")
      .Field<&MainMenuManager::SniperGunNameText>("SniperGunNameText")
      .Field<&MainMenuManager::SniperGunDescription>("SniperGunDescription")
      .Field<&MainMenuManager::SniperGunDescriptionText>("SniperGunDescriptionText")
      .Field<&MainMenuManager::AssaultGuns>("AssaultGuns")
      .Field<&MainMenuManager::Snipergun>("Snipergun")
      .Field<&MainMenuManager::assaultWeaponPrice>("assaultWeaponPrice")
      .Field<&MainMenuManager::sniperWeaponPrice>("sniperWeaponPrice")
      .Field<&MainMenuManager::WeaponPrice>("WeaponPrice")
      .Field<&MainMenuManager::SelectWeapon>("SelectWeapon")
      .Field<&MainMenuManager::Assault>("Assault")
      .Field<&MainMenuManager::Sniper>("Sniper")
      .Field<&MainMenuManager::Locked>("Locked")
      .Field<&MainMenuManager::bUYwEAPON>("bUYwEAPON")
      .Field<&MainMenuManager::OutOffCash>("OutOffCash")
      .Field<&MainMenuManager::counter>("counter")
      .Field<&MainMenuManager::Coins>("Coins")
      .Field<&MainMenuManager::HighScore>("HighScore")
      .Field<&MainMenuManager::ChapterNo>("ChapterNo")
      .Field<&MainMenuManager::ChapterCompleted>("ChapterCompleted")
      .Field<&MainMenuManager::privacyPolicyAddress>("privacyPolicyAddress")
      .Field<&MainMenuManager::developerPageAddress>("developerPageAddress")
      .Field<&MainMenuManager::tarnStoreAddress>("tarnStoreAddress")
      .Field<&MainMenuManager::quillonStoreAddress>("quillonStoreAddress")
      .Operation<&MainMenuManager::GameProgress>("GameProgress")
      .Operation<&MainMenuManager::UpdateUI>("UpdateUI")
      .Operation<static_cast<void (MainMenuManager::*)(int)>(&MainMenuManager::AddCoins)>("AddCoins")
      .Operation<&MainMenuManager::deductPower>("deductPower")
      .Operation<&MainMenuManager::UpdateProgress>("UpdateProgress")
      .Operation<&MainMenuManager::changeCameraPos>("changeCameraPos")
      .Operation<&MainMenuManager::BackToOrignalPos>("BackToOrignalPos")
      .Operation<&MainMenuManager::LoadEndlessMode>("LoadEndlessMode")
      .Operation<&MainMenuManager::CampaignMode>("CampaignMode")
      .Operation<&MainMenuManager::BossMode>("BossMode")
      .Operation<&MainMenuManager::BossModeEnemies>("BossModeEnemies")
      .Operation<&MainMenuManager::GetHighScoe>("GetHighScoe")
      .Operation<&MainMenuManager::OffPrivacy>("OffPrivacy")
      .Operation<&MainMenuManager::OffProfile>("OffProfile")
      .Operation<&MainMenuManager::GetUserName>("GetUserName")
      .Operation<&MainMenuManager::Warning>("Warning")
      .Operation<&MainMenuManager::privacyLink>("privacyLink")
      .Operation<&MainMenuManager::PrivacyLink>("PrivacyLink")
      .Operation<&MainMenuManager::MoreGames>("MoreGames")
      .Operation<&MainMenuManager::Tarn_Promotion>("Tarn_Promotion")
      .Operation<&MainMenuManager::Quillon_Promotion>("Quillon_Promotion")
      .Operation<&MainMenuManager::quitGame>("quitGame")
      .Operation<&MainMenuManager::CallRewardedVideoPower>("CallRewardedVideoPower")
      .Operation<&MainMenuManager::CallRewardedVideoCoins>("CallRewardedVideoCoins")
      .Operation<&MainMenuManager::UpdateGun>("UpdateGun")
      .Operation<&MainMenuManager::AssaultVsSniper>("AssaultVsSniper")
      .Operation<&MainMenuManager::LeftClickGun>("LeftClickGun")
      .Operation<&MainMenuManager::RightClickGun>("RightClickGun")
      .Operation<&MainMenuManager::SelectGun>("SelectGun")
      .Operation<&MainMenuManager::BuyGun>("BuyGun")
      .Operation<&MainMenuManager::UpdateHeroStats>("UpdateHeroStats");
  // The wardrobe's fields and operations are added to the same builder, so they belong to this
  // component type too.
  DescribeWardrobe(type);
}

// --- Start-up ---------------------------------------------------------------------------------

void MainMenuManager::Start() {
  engine::RegisterSharedInstance(instanCE, this);
  UnlockEndlessModeIfEarned();
  engine::TouchControls& controls = world()->Subsystem<engine::TouchControls>();
  controls.SetCursorLockMode(engine::CursorLockMode::None);
  controls.SetCursorVisible(true);
  GameProgress();
  UpdateUI();
  // WriteFirstRunCampaignKeys sets this flag to 1, so a later start skips it. Running it again
  // would reset the level and chapter unlocks to their first-run state.
  if (world()->prefs().GetInt(keys::kONLYONCE) == 0) WriteFirstRunCampaignKeys();
  // OffPrivacy stores a nonzero kPrivacy, so a player who has consented gets the mode panel and
  // anyone else the consent panel. One of the two is activated, not both.
  engine::GameObject* firstPanel = world()->prefs().GetInt(keys::kPrivacy) != 0 ? PlayerMode.get() : PrivacyPanel.get();
  if (firstPanel) firstPanel->SetActive(true);
  UpdateGun();
  ShowStoredName();
}

// Works in one direction: it opens the mode when kCHAP1 is exactly 1 and otherwise leaves the
// button and label as the scene set them. The label and button are checked separately, so a scene
// may lack either, and the animator is optional too.
void MainMenuManager::UnlockEndlessModeIfEarned() {
  if (world()->prefs().GetInt(keys::kCHAP1) != 1) return;
  if (LockedText) LockedText->SetActive(false);
  if (!EndlessMode) return;
  EndlessMode->SetInteractable(true);
  if (auto* animator = EndlessMode->gameObject().GetComponent<engine::Animator>()) animator->SetEnabled(true);
}

void MainMenuManager::WriteFirstRunCampaignKeys() {
  engine::PreferenceStore& prefs = world()->prefs();
  prefs.SetInt(keys::kONLYONCE, 1);
  // One index serves two purposes: the level within a chapter, and the chapter in the
  // ChapterUnlocked and CurrentChapNo keys. That holds while both counts are 5, so changing one
  // count means splitting the loop. The five passes make 35 writes, 25 for levels and 10 for
  // chapters.
  for (int index = 0; index < kLevelsPerChapter; ++index) {
    // Only the first level of each chapter, and only the first chapter, start open.
    const int open = index == 0 ? 1 : 0;
    // LevelUnlock counts chapters from 1 but levels from 0, so chapter 2's first level is
    // LevelUnlock(2, 0).
    for (int chapter = 1; chapter <= kChapters; ++chapter) prefs.SetInt(keys::LevelUnlock(chapter, index), open);
    prefs.SetInt(keys::ChapterUnlocked(index), open);
    prefs.SetInt(keys::CurrentChapNo(index), open);
  }
}

// --- Displays ---------------------------------------------------------------------------------

void MainMenuManager::GameProgress() {
  const GameManager& progress = GameManager::Instance();
  // CurrentLevelNumber counts from 0, so a stored 2 reads "3/5". The total is fixed text and does
  // not follow kLevelsPerChapter.
  const std::string level = std::to_string(progress.CurrentLevelNumber + 1) + "/5";
  for (std::size_t i = 0; i < LevelProgress.size(); ++i) {
    if (LevelProgress[i]) LevelProgress[i]->SetText(level);
    // The index is tested before the fill list is read, since that list may be shorter than the
    // labels. Fills beyond the last label are not updated.
    if (i < ProgressFill.size() && ProgressFill[i]) ProgressFill[i]->SetFillAmount(progress.Progress);
  }
}

void MainMenuManager::UpdateUI() {
  const std::string coins = std::to_string(GameManager::Instance().GetCoins());
  for (const engine::Handle<engine::Text>& text : CoinsText) {
    if (text) text->SetText(coins);
  }
  ShowStoredName();
}

// Reads the name from the preferences on each call, so OffProfile can store a new name and call
// this to refresh every label.
void MainMenuManager::ShowStoredName() {
  const std::string name = world()->prefs().GetString(keys::kUSERNAME);
  for (const engine::Handle<engine::Text>& text : NameText) {
    if (text) text->SetText(name);
  }
}

// UpdateUI does not cover this label; it shows the score as it stood when this operation last ran.
void MainMenuManager::GetHighScoe() {
  if (HighScoreEndless) HighScoreEndless->SetText(std::to_string(GameManager::Instance().highScore));
}

// --- Wallet and counters ----------------------------------------------------------------------

void MainMenuManager::AddCoins(int Coins) { GameManager::Instance().SetCoins(Coins); }

void MainMenuManager::AddCoins() {
  // SetCoins takes a change, not a new balance: a player with 250 coins ends with 1250.
  // PurchaseItem relies on the same rule when it passes a negated price.
  GameManager::Instance().SetCoins(kFreeCoins);
  UpdateUI();
}

// Lowers the float held by GameManager. The energy that LoadEndlessMode checks and Launch charges
// is read from the preferences under kPower.
void MainMenuManager::deductPower(int Pow) { GameManager::Instance().power -= static_cast<float>(Pow); }

// Each call adds 0.07, so three calls from 0 give about 0.21. The fill images follow at the next
// GameProgress.
void MainMenuManager::UpdateProgress() { GameManager::Instance().Progress += kProgressStep; }

}  // namespace game
