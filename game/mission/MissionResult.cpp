/*
 * Runs the end of a mission as a chain. bossDied and bossEscaped lead to LevelCompleteed, which
 * marks the win and, after a wait, calls OnDead. OnDead has ShowRewards fill the reward fields,
 * lets Pay total them, and picks the failure or success panel from GameManager's Failed and
 * Completed flags. resultShown_ and bossGone_ keep repeated calls from running the chain twice.
 * The routines test their handles again after a wait, because the scene may have changed
 * meanwhile.
 */
#include "game/mission/MissionResult.h"

#include <cmath>
#include <cstddef>
#include <limits>
#include <optional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/World.h"
#include "engine/media/Animator.h"
#include "engine/platform/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "framework/CharacterHealth.h"
#include "game/mission/GamePlayHandler.h"
#include "game/mission/PanelWidgets.h"
#include "game/mission/StarRule.h"
#include "game/player/SoldierCrosshair.h"
#include "game/progress/GameManager.h"
#include "game/progress/Keys.h"
#include "game/services/SoundManager.h"

namespace game {
namespace {

// Counted from the start of LevelCompleteed, the result comes at 2 s, the star panel at 4 s and
// its stars at 4.5, 5 and 5.5 s.
constexpr double kCelebrationDelay = 2;
constexpr double kStarPanelDelay = 2;
constexpr double kStarInterval = 0.5;
constexpr double kBossArrivalDelay = 3;
constexpr double kBossBannerSeconds = 3;
constexpr double kBossGoneBannerSeconds = 3;
constexpr std::size_t kStarCount = 3;
// The player template's victory effects.
constexpr std::size_t kVictoryEffects[] = {4, 5};
// Child indices 4 and 5 exist only from six children on.
constexpr std::size_t kPlayerChildrenNeeded = 6;

// A float cut towards zero, held to the integer range.
int Truncated(float value) {
  // NaN has to be caught first: it fails both comparisons and would reach the cast, which is
  // undefined for it. The bound is 2 to the power 31, which a float holds exactly, unlike the
  // largest int. So 12.9 gives 12, -12.9 gives -12 and 3e9 gives 2147483647.
  const float whole = std::trunc(value);
  if (std::isnan(whole)) return 0;
  if (whole >= 2147483648.0f) return std::numeric_limits<int>::max();
  if (whole < -2147483648.0f) return std::numeric_limits<int>::min();
  return static_cast<int>(whole);
}

// Adds in 64 bits, where two ints cannot overflow, then holds the result to the int range:
// 2147483600 plus 100 gives 2147483647 instead of wrapping to a negative balance.
int AddHeld(int value, int change) {
  const long long sum = static_cast<long long>(value) + change;
  if (sum > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (sum < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return static_cast<int>(sum);
}

// Keeps the fields' last values for a measure that falls into no range.
void TakeTier(BonusMeasure measure, int value, int& energy, int& coins, int& bonusScore) {
  // The fields start at 0 and OnDead passes its guard once, so a measure without a tier shows and
  // pays 0.
  const std::optional<BonusTier> tier = BonusTierOf(measure, value);
  if (!tier) return;
  energy = tier->energy;
  coins = tier->coins;
  bonusScore = tier->bonusScore;
}

// Without a SoundManager the result simply appears in silence.
void PlaySound(const engine::AudioClip& clip) {
  if (SoundManager* sound = SoundManager::INSTANCe.get()) sound->PlaySound(clip);
}

void EnableCrosshair(const GamePlayHandler& controller, bool enabled) {
  if (SoldierCrosshair* crosshair = controller.crosshair().get()) crosshair->SetEnabled(enabled);
}

}  // namespace

// Callers reach these by string, so a name changed here breaks them without a compile error.
void MissionResult::Describe(engine::ComponentType::Builder& type) {
  type.Operation<&MissionResult::OnDead>("OnDead")
      .Operation<&MissionResult::Starss>("Starss")
      .Operation<&MissionResult::LevelCompleteed>("LevelCompleteed")
      .Operation<&MissionResult::loadboss>("loadboss")
      .Operation<&MissionResult::bossEscaped>("bossEscaped")
      .Operation<&MissionResult::bossDied>("bossDied");
}

GamePlayHandler* MissionResult::Controller() {
  GamePlayHandler* controller = gameObject().GetComponent<GamePlayHandler>();
  if (!controller) ReportScene("no GamePlayHandler on \"" + gameObject().name() + "\" to end the mission of");
  return controller;
}

void MissionResult::ReportScene(std::string_view problem) const {
  engine::log::Error("MissionResult in \"" + world()->activeSceneName() + "\": " + std::string(problem));
}

void MissionResult::OnDead() {
  // The flag is set only once the controller is found, so a call that finds none leaves the result
  // open for a later one. It is set before anything is paid.
  if (resultShown_) return;
  GamePlayHandler* controller = Controller();
  if (!controller) return;
  resultShown_ = true;
  GameManager& progress = GameManager::Instance();
  // Whichever way it ended, the mission's timer and play-time score stop with it.
  progress.IsGameStarted = false;
  // LevelFailed is opened for a win as well as a loss; the labels and buttons switched on by
  // ShowFailure or ShowSuccess tell the two apart.
  panel::SetActive(controller->LevelFailed, true);
  panel::SetActive(controller->Controls, false);
  // The rewards must be worked out first: Pay sums the energy and coin fields set here, and
  // ShowFailure reads the score fields.
  ShowRewards(*controller);
  Pay(*controller);
  // With both flags set the failure panel wins. With neither set the rewards are still shown and
  // paid, but no outcome follows.
  if (progress.Failed) {
    ShowFailure(*controller);
  } else if (progress.Completed) {
    ShowSuccess(*controller);
  }
}

// Handles each measure in the same order: show the measured value, look up its tier, then show the
// energy and coins. The tier lookup also sets the bonus score, which only ShowFailure displays.
void MissionResult::ShowRewards(GamePlayHandler& controller) {
  const GameManager& progress = GameManager::Instance();
  panel::Show(controller.TimerTest, controller.formattedTime());
  TakeTier(BonusMeasure::Time, controller.wholeMinutes(), _TimerEnergyReward, _TimerGoldReward, timeBonusScore);
  panel::Show(controller.TimerEnergyReward, _TimerEnergyReward);
  panel::Show(controller.TimerGoldReward, _TimerGoldReward);

  panel::Show(controller.HEadShots, progress.HeadShot);
  TakeTier(BonusMeasure::HeadShots, progress.HeadShot, _HEadShotsEnergyReward, _HEadShotsGoldReward, HeadShotScore);
  panel::Show(controller.HEadShotsEnergyReward, _HEadShotsEnergyReward);
  panel::Show(controller.HEadShotsGoldReward, _HEadShotsGoldReward);

  panel::Show(controller.TotalKillsEnemy, progress.TotalEnemyKilled);
  TakeTier(BonusMeasure::Kills, progress.TotalEnemyKilled, _TotalKillsEnergyReward, _TotalKillsGoldReward,
           EnemyKilledScore);
  panel::Show(controller.TotalKillsEnergyReward, _TotalKillsEnergyReward);
  panel::Show(controller.TotalKillsGoldReward, _TotalKillsGoldReward);
}

void MissionResult::Pay(GamePlayHandler& controller) {
  const int energy = _TotalKillsEnergyReward + _HEadShotsEnergyReward + _TimerEnergyReward;
  const int coins = _TotalKillsGoldReward + _HEadShotsGoldReward + _TimerGoldReward;
  panel::Show(controller._TotalEnergy, energy);
  panel::Show(controller._TotalGold, coins);
  // No cap: the menu cuts energy back to its maximum later.
  engine::PreferenceStore& prefs = world()->prefs();
  // Adds the reward to the stored energy; AddHeld keeps a balance near the int limit from
  // wrapping.
  prefs.SetInt(keys::kPower, AddHeld(prefs.GetInt(keys::kPower), energy));
  GameManager& progress = GameManager::Instance();
  // SetCoins is given this mission's reward alone, and the widget shows what GetCoins returns
  // afterwards.
  progress.SetCoins(coins);
  panel::Show(controller.Coins, progress.GetCoins());
}

void MissionResult::ShowFailure(GamePlayHandler& controller) {
  GameManager& progress = GameManager::Instance();
  panel::SetActive(controller.HomeBtn, true);
  panel::SetActive(controller.LableFailed, true);
  panel::Show(controller.ScoreCount, "Time Bonus Score = " + std::to_string(timeBonusScore) +
                                         "\nHeadShot Bonus Score = " + std::to_string(HeadShotScore) +
                                         "\nEnemy Killed Score = " + std::to_string(EnemyKilledScore) +
                                         "\nGame Played = " + std::to_string(Truncated(progress.score)));
  // The sum is made in float and cut once at the end, so it cannot overflow an int on the way. A
  // score of 120.7 with bonuses of 50, 30 and 20 shows 120 as game played and 220 as the total.
  const float total = progress.score + static_cast<float>(timeBonusScore) + static_cast<float>(HeadShotScore) +
                      static_cast<float>(EnemyKilledScore);
  const int totalScore = Truncated(total);
  panel::Show(controller.TOTALScore, totalScore);
  // The high score only rises here, and an equal total leaves it alone. ShowSuccess has no such
  // step.
  if (progress.highScore < totalScore) progress.highScore = totalScore;
  panel::SetTextActive(controller.ScoreCount, true);
  panel::SetTextActive(controller.TOTALScore, true);
  panel::SetActive(controller.TotalScoreLable, true);
  PlaySound(controller.LevelFailedSound);
}

void MissionResult::ShowSuccess(GamePlayHandler& controller) {
  panel::SetActive(controller.NextBtn, true);
  PlaySound(controller.LevelCompletedSound);
  panel::SetActive(controller.LableCompleted, true);
  // The score summary belongs to the failure outcome, but sits among the same controller's
  // widgets, so a win switches it off explicitly.
  panel::SetTextActive(controller.ScoreCount, false);
  panel::SetTextActive(controller.TOTALScore, false);
  panel::SetActive(controller.TotalScoreLable, false);
  // Starss waits two seconds before it reveals anything, so LightStars has already chosen the lit
  // stars by then.
  StartRoutine("Starss", Starss());
  LightStars(controller);
}

// The first star is lit for any win. A win in 4 whole minutes at level index 2 with 55 % health
// also lights the second, since 4 is below 5, but not the third, which needs 60 %.
void MissionResult::LightStars(GamePlayHandler& controller) {
  const bool lit[kStarCount] = {
      true, SecondStarLit(controller.wholeMinutes()),
      ThirdStarLit(GameManager::Instance().CurrentLevelNumber, PlayerHealthPercent(controller))};
  bool slotMissing = controller.Stars.size() < kStarCount;
  // Bounded by the slots the scene supplies; gaps are gathered into one report after the loop
  // instead of one per star.
  for (std::size_t star = 0; star < kStarCount && star < controller.Stars.size(); ++star) {
    engine::GameObject* slot = controller.Stars[star].get();
    if (!slot || slot->childCount() == 0) {
      slotMissing = true;
      continue;
    }
    if (lit[star]) slot->GetChild(0)->SetActive(true);
  }
  if (slotMissing) ReportScene("Stars needs 3 star slots, each with its lit star as child 0; the missing ones stay dark");
}

float MissionResult::PlayerHealthPercent(const GamePlayHandler& controller) const {
  const framework::CharacterHealth* health =
      controller.Player ? controller.Player->GetComponent<framework::CharacterHealth>() : nullptr;
  // Every threshold of the star rule is above 0, so a missing player or health component leaves
  // the third star dark.
  if (!health) {
    ReportScene("the Player has no health for the star rule; it counts as 0 %");
    return 0;
  }
  return HealthPercent(health->health(), health->maxHealth());
}

engine::Routine MissionResult::Starss() {
  const GamePlayHandler* controller = Controller();
  if (!controller) co_return;
  // The handle is copied because the controller pointer must not be used after a wait, when its
  // object may be gone.
  const engine::Handle<engine::GameObject> stars = controller->starsPannel;
  co_await engine::Wait(kStarPanelDelay);
  if (!stars) co_return;
  stars->SetActive(true);
  // A panel with too few stars is reported, yet those it has are still revealed.
  if (stars->childCount() < kStarCount) {
    ReportScene("starsPannel has " + std::to_string(stars->childCount()) + " of its 3 stars");
  }
  for (std::size_t star = 0; star < kStarCount; ++star) {
    co_await engine::Wait(kStarInterval);
    // Tested for each star, as the panel can disappear during any of the waits.
    if (stars && star < stars->childCount()) stars->GetChild(star)->SetActive(true);
  }
}

engine::Routine MissionResult::LevelCompleteed() {
  const engine::Handle<GamePlayHandler> controller(Controller());
  if (!controller) co_return;
  EnableCrosshair(*controller, false);
  panel::SetActive(controller->spawner, false);
  GameManager& progress = GameManager::Instance();
  progress.IsGameStarted = false;
  // Set before the wait, so an OnDead arriving during it already finds the win recorded. The
  // OnDead at the end of this routine then returns at its guard.
  progress.Completed = true;
  if (controller->Player) {
    controller->Player->SendMessage("ScopeOff", {}, engine::SendOptions::DontRequireReceiver);
  }
  co_await engine::Wait(kCelebrationDelay);
  if (!controller) co_return;
  Celebrate(*controller);
  OnDead();
}

void MissionResult::Celebrate(const GamePlayHandler& controller) {
  engine::GameObject* player = controller.Player.get();
  if (!player) {
    ReportScene("no Player to celebrate the win");
    return;
  }
  if (auto* animator = player->GetComponentInChildren<engine::Animator>(true)) animator->SetTrigger("Victory");
  if (player->childCount() < kPlayerChildrenNeeded) {
    ReportScene("the Player has " + std::to_string(player->childCount()) +
                " children, not the 6 whose 5th and 6th are its victory effects");
  }
  // Each index is checked by itself: a player with five children still gets the effect at index 4,
  // and index 5 is skipped.
  for (std::size_t effect : kVictoryEffects) {
    if (effect < player->childCount()) player->GetChild(effect)->SetActive(true);
  }
}

engine::Routine MissionResult::loadboss() {
  const engine::Handle<GamePlayHandler> controller(Controller());
  co_await engine::Wait(kBossArrivalDelay);
  if (!controller) co_return;
  // Only the banner is taken down again, 6 s after the start; BossMode stays on.
  panel::SetActive(controller->BossSprite, true);
  panel::SetActive(controller->BossMode, true);
  co_await engine::Wait(kBossBannerSeconds);
  if (controller) panel::SetActive(controller->BossSprite, false);
}

engine::Routine MissionResult::bossEscaped() {
  // A boss that flees and then dies (or dies twice) still ends the level once.
  if (bossGone_) co_return;
  const engine::Handle<GamePlayHandler> controller(Controller());
  if (!controller) co_return;
  // Set before the first wait, so a second start while the banner is showing ends at the guard
  // above.
  bossGone_ = true;
  // A copy of the handle lets the banner be hidden even if the controller has gone by then.
  const engine::Handle<engine::GameObject> banner = controller->bossEscapedsprite;
  panel::SetActive(banner, true);
  co_await engine::Wait(kBossGoneBannerSeconds);
  panel::SetActive(banner, false);
  // The win runs as a routine of its own, so the result appears about 5 s after the boss has gone:
  // 3 for the banner and 2 for the celebration.
  StartRoutine("LevelCompleteed", LevelCompleteed());
}

// Shares the escape routine, and with it the bossGone_ guard.
void MissionResult::bossDied() { StartRoutine("bossEscaped", bossEscaped()); }

}  // namespace game
