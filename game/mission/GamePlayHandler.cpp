/*
 * Runs a mission's clock, score, counters, banners and end conditions. `Start` clears the
 * mission's share of `GameManager` and settles the mode: endless play begins at once, while a
 * campaign level waits on the objective screen for `StartCampaign`. From then on `Update` advances
 * the time and compares the kill count with the target, while messages such as `TotalKills`,
 * `HeadShotKills` and `WaveCount` raise counters and start timed banner routines. `FLAG` moves
 * from 0 to 1 when the target is reached and to 2 when the boss then escapes, so each end message
 * goes out once.
 */
#include "game/mission/GamePlayHandler.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "engine/core/World.h"
#include "engine/input/TouchLookZone.h"
#include "engine/media/AudioClipReader.h"
#include "engine/platform/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/scenes/FieldWriters.h"
#include "engine/tweens/Tweens.h"
#include "game/player/SoldierCrosshair.h"
#include "game/player/SoldierGrenade.h"
#include "game/progress/GameManager.h"
#include "game/progress/Keys.h"
#include "game/settings/GameSettings.h"

namespace game {
namespace {

// The ring closes 1.6 seconds after it started.
constexpr float kReloadFillPerSecond = 0.625f;
constexpr float kSensitivityStep = 0.1f;
// The gauge's range; below it the look would turn the wrong way while the gauge showed empty.
constexpr float kMinSensitivity = 0;
constexpr float kMaxSensitivity = 1;
// The kill badge stands for 1.5 seconds, then fades for 0.5, and is switched off 2 seconds after
// its routine started.
constexpr double kKillBadgeSeconds = 1.5;
constexpr float kKillBadgeFadeSeconds = 0.5f;
// The head-shot icon starts to fade as soon as it appears, so its 1.5 seconds already include this
// fade.
constexpr float kHeadShotFadeSeconds = 1.0f;
constexpr double kHeadShotBannerSeconds = 1.5;
constexpr double kWaveBannerSeconds = 3;
constexpr float kWaveBannerFadeSeconds = 1.0f;
constexpr double kWaveBannerFadeWait = 0.5;
// The levels where reaching the kill target calls the boss instead of winning.
constexpr std::array<std::string_view, 3> kBossLevels = {"Level41", "Level42", "Level01"};

// Held to the integer range: a counter or a scene value at its end would otherwise overflow.
int AddHeld(int value, int change) {
  // The sum of two ints always fits in 64 bits: 2147483647 + 1 becomes 2147483648 here and is
  // returned as 2147483647.
  const std::int64_t sum = std::int64_t{value} + change;
  if (sum > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (sum < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return static_cast<int>(sum);
}

// A whole float as an int, held to the integer range (a float beyond it has no int value).
int WholeToInt(float whole) {
  // NaN fails every ordered comparison, so without this test it would pass both range checks and
  // reach a cast with no defined result.
  if (std::isnan(whole)) return 0;
  // The upper bound is 2^31 because a float cannot hold 2147483647 exactly. The lower bound,
  // -2^31, is itself a valid int, so only values below it are replaced.
  if (whole >= 2147483648.0f) return std::numeric_limits<int>::max();
  if (whole < -2147483648.0f) return std::numeric_limits<int>::min();
  return static_cast<int>(whole);
}

// An unset reference is skipped without a log line, so a scene may leave out parts of the display.
void SetActive(const engine::Handle<engine::GameObject>& object, bool active) {
  if (object) object->SetActive(active);
}

// Switches the whole object that carries the text, not just the text component.
void SetTextActive(const engine::Handle<engine::Text>& text, bool active) {
  if (text) text->gameObject().SetActive(active);
}

void Show(const engine::Handle<engine::Text>& text, int value) {
  if (text) text->SetText(std::to_string(value));
}

// Appends the decimal text of `value` without a temporary string, so a short text stays within
// std::string's own buffer and costs no allocation.
void AppendInt(std::string& out, int value) {
  // `digits10` is 9 for a 32-bit int, so the buffer has 11 characters: just enough for the sign
  // and ten digits of -2147483648.
  std::array<char, std::numeric_limits<int>::digits10 + 2> digits{};
  // `std::to_chars` writes no terminator; the pointer it returns marks where the appended text
  // ends.
  out.append(digits.data(), std::to_chars(digits.data(), digits.data() + digits.size(), value).ptr);
}

}  // namespace

void GamePlayHandler::Describe(engine::ComponentType::Builder& type) {
  type.Field<&GamePlayHandler::Player>("Player")
      .Field<&GamePlayHandler::TestingCheck>("TestingCheck")
      .Field<&GamePlayHandler::time>("time")
      .Field<&GamePlayHandler::TimerText>("TimerText")
      .Field<&GamePlayHandler::MedKit>("MedKit")
      .Field<&GamePlayHandler::Grenades>("Grenades")
      .Field<&GamePlayHandler::TotalEnemyKilled>("TotalEnemyKilled")
      .Field<&GamePlayHandler::HeadShotText>("HeadShotText")
      .Field<&GamePlayHandler::KillCounter>("KillCounter")
      .Field<&GamePlayHandler::KillCountText>("KillCountText")
      .Field<&GamePlayHandler::WaveSprite>("WaveSprite")
      .Field<&GamePlayHandler::CounterText>("CounterText")
      .Field<&GamePlayHandler::endlessText>("endlessText")
      .Field<&GamePlayHandler::WaveTextCampaign>("WaveTextCampaign")
      .Field<&GamePlayHandler::Reloading>("Reloading")
      .Field<&GamePlayHandler::ReloadingImage>("ReloadingImage")
      .Field<&GamePlayHandler::Fill>("Fill")
      .Field<&GamePlayHandler::HeadShotIcon>("HeadShotIcon")
      .Field<&GamePlayHandler::bloodEffect>("bloodEffect")
      .Field<&GamePlayHandler::HurtEnemy>("HurtEnemy")
      .Field<&GamePlayHandler::PlayerScore>("PlayerScore")
      .Field<&GamePlayHandler::Mode>("Mode")
      .Field<&GamePlayHandler::Endless>("Endless")
      .Field<&GamePlayHandler::campaign>("campaign")
      .Field<&GamePlayHandler::EnemyKillAmount>("EnemyKillAmount")
      .Field<&GamePlayHandler::TargetToCompleteLevel>("TargetToCompleteLevel")
      .Field<&GamePlayHandler::PauseMenu>("PauseMenu")
      .Field<&GamePlayHandler::LevelFailed>("LevelFailed")
      .Field<&GamePlayHandler::LableFailed>("LableFailed")
      .Field<&GamePlayHandler::LableCompleted>("LableCompleted")
      .Field<&GamePlayHandler::starsPannel>("starsPannel")
      .Field<&GamePlayHandler::Stars>("Stars")
      .Field<&GamePlayHandler::Controls>("Controls")
      .Field<&GamePlayHandler::Sensitivity>("Sensitivity")
      .Field<&GamePlayHandler::TouchControl>("TouchControl")
      .Field<&GamePlayHandler::oBJECTIVE>("oBJECTIVE")
      .Field<&GamePlayHandler::spawner>("spawner")
      .Field<&GamePlayHandler::LevelNo>("LevelNo")
      .Field<&GamePlayHandler::TimerTest>("TimerTest")
      .Field<&GamePlayHandler::TimerEnergyReward>("TimerEnergyReward")
      .Field<&GamePlayHandler::TimerGoldReward>("TimerGoldReward")
      .Field<&GamePlayHandler::HEadShots>("HEadShots")
      .Field<&GamePlayHandler::HEadShotsEnergyReward>("HEadShotsEnergyReward")
      .Field<&GamePlayHandler::HEadShotsGoldReward>("HEadShotsGoldReward")
      .Field<&GamePlayHandler::TotalKillsEnemy>("TotalKillsEnemy")
      .Field<&GamePlayHandler::TotalKillsEnergyReward>("TotalKillsEnergyReward")
      .Field<&GamePlayHandler::TotalKillsGoldReward>("TotalKillsGoldReward")
      .Field<&GamePlayHandler::_TotalEnergy>("_TotalEnergy")
      .Field<&GamePlayHandler::_TotalGold>("_TotalGold")
      .Field<&GamePlayHandler::Coins>("Coins")
      .Field<&GamePlayHandler::Coins1>("Coins1")
      .Field<&GamePlayHandler::ScoreCount>("ScoreCount")
      .Field<&GamePlayHandler::TOTALScore>("TOTALScore")
      .Field<&GamePlayHandler::levelNo>("levelNo")
      .Field<&GamePlayHandler::TotalScoreLable>("TotalScoreLable")
      .Field<&GamePlayHandler::FLAG>("FLAG")
      .Field<&GamePlayHandler::Effect>("Effect")
      .Field<&GamePlayHandler::LevelFailedSound>("LevelFailedSound")
      .Field<&GamePlayHandler::LevelCompletedSound>("LevelCompletedSound")
      .Field<&GamePlayHandler::BossSprite>("BossSprite")
      .Field<&GamePlayHandler::bossEscapedsprite>("bossEscapedsprite")
      .Field<&GamePlayHandler::BossMode>("BossMode")
      .Field<&GamePlayHandler::NextBtn>("NextBtn")
      .Field<&GamePlayHandler::HomeBtn>("HomeBtn")
      .Operation<&GamePlayHandler::ObjectiveScreen>("ObjectiveScreen")
      .Operation<&GamePlayHandler::StartCampaign>("StartCampaign")
      .Operation<&GamePlayHandler::CalculateTime>("CalculateTime")
      .Operation<&GamePlayHandler::TotalKills>("TotalKills")
      .Operation<&GamePlayHandler::HeadShotKills>("HeadShotKills")
      .Operation<&GamePlayHandler::WaveCount>("WaveCount")
      .Operation<&GamePlayHandler::ReloadingEffect>("ReloadingEffect")
      .Operation<&GamePlayHandler::updateMedKit>("updateMedKit")
      .Operation<&GamePlayHandler::updateGrenade>("updateGrenade")
      .Operation<&GamePlayHandler::SensPlus>("SensPlus")
      .Operation<&GamePlayHandler::SensMinus>("SensMinus")
      .Operation<&GamePlayHandler::KillCountCombo>("KillCountCombo")
      .Operation<&GamePlayHandler::FillAmount>("FillAmount")
      .Operation<&GamePlayHandler::WaveCheck>("WaveCheck");
}

void GamePlayHandler::Start() {
  GameManager& progress = GameManager::Instance();
  // `GameManager` keeps its values between missions, so these are cleared before the kill count is
  // first shown or tested against a target.
  progress.TotalEnemyKilled = 0;
  progress.TotalEnemiesToBeKilled = 0;
  progress.HeadShot = 0;
  progress.Failed = false;
  progress.Completed = false;
  progress.BossFlee = false;
  // A grenade's last kill in an earlier mission must not keep this one's bullet camera away.
  SoldierGrenade::Gernade = false;
  if (engine::GameObject* camera = world()->FindWithTag("MainCamera")) {
    CH = camera->GetComponentInChildren<SoldierCrosshair>(true);
  }
  // `BossOutcome` finds the running mission through this shared handle.
  engine::RegisterSharedInstance(INStance, this);
  if (engine::TouchLookZone* zone = LookZone()) world()->Subsystem<GameSettings>().ApplyLook(*zone);
  // The two flags override the `Mode` set in the scene. With both set, the campaign block runs
  // second and decides the mode.
  if (Endless) {
    Mode = kEndlessMode;
    ShowKillCount(progress, {});
  }
  if (campaign) {
    Mode = kCampaignMode;
    const int level = progress.CurrentLevelNumber;
    // Levels count from 0, so level index 3 takes the fourth entry and is shown to the player as
    // level 4.
    if (level >= 0 && static_cast<std::size_t>(level) < EnemyKillAmount.size()) {
      progress.TotalEnemiesToBeKilled = EnemyKillAmount[static_cast<std::size_t>(level)];
    } else {
      // The target stays 0 in this case, and 0 kills would already satisfy it; the flag keeps the
      // mission from being won on its first frame.
      killTargetMissing_ = true;
      engine::log::Error("GamePlayHandler in \"" + world()->activeSceneName() + "\": level index " +
                         std::to_string(level) + " has no entry in EnemyKillAmount (" +
                         std::to_string(EnemyKillAmount.size()) + " entries), so this mission has no kill target");
    }
    ShowKillCount(progress, "/");
  }
  if (Mode == kCampaignMode) {
    ObjectiveScreen();
  } else if (Mode == kEndlessMode) {
    progress.IsGameStarted = true;
    SetUpWeapons();
  }
  FLAG = 0;
  DummywaveNo = 0;
}

// Swaps the controls for the objective panel. The campaign stays here until `StartCampaign` swaps
// them back, starts the clock and activates the spawner.
void GamePlayHandler::ObjectiveScreen() {
  SetActive(Controls, false);
  SetActive(oBJECTIVE, true);
  Show(levelNo, AddHeld(GameManager::Instance().CurrentLevelNumber, 1));
}

void GamePlayHandler::StartCampaign() {
  GameManager& progress = GameManager::Instance();
  SetActive(Controls, true);
  SetActive(oBJECTIVE, false);
  Show(LevelNo, AddHeld(progress.CurrentLevelNumber, 1));
  progress.IsGameStarted = true;
  SetActive(spawner, true);
  SetUpWeapons();
  // Without a target there is nothing to announce; the scene's own text stays.
  if (!killTargetMissing_) Show(TargetToCompleteLevel, progress.TotalEnemiesToBeKilled);
}

void GamePlayHandler::SetUpWeapons() {
  if (!Player) {
    engine::log::Error("GamePlayHandler on \"" + gameObject().name() + "\": no Player whose weapons to set up");
    return;
  }
  // The weapons are set up by whatever on the player answers this message, at the moment play
  // begins in either mode.
  Player->SendMessage("updateWeapons");
}

void GamePlayHandler::Update() {
  ShowSensitivity();
  GameManager& progress = GameManager::Instance();
  if (progress.IsGameStarted) {
    CalculateTime();
    // Surviving earns one point per second, added to a score that lives in `GameManager`.
    progress.score += FrameSeconds();
    ShowScore(progress.score);
  }
  if (Fill) FillReloadRing();
  // The target is tested before the escape, so a boss already marked as fled is handled in the
  // same frame in which the target is reached.
  TestKillTarget(progress);
  TestBossEscape(progress);
}

void GamePlayHandler::ShowSensitivity() {
  const engine::TouchLookZone* zone = LookZone();
  // The zone's `smoothing` value doubles as the look sensitivity; its range of 0 to 1 fits the
  // gauge's fill without scaling.
  if (zone && Sensitivity) Sensitivity->SetFillAmount(zone->smoothing);
}

void GamePlayHandler::ShowScore(float score) {
  if (!PlayerScore) return;
  std::string text;
  // Fractions are dropped rather than rounded: a score of 59.9 shows as 59.
  AppendInt(text, WholeToInt(std::trunc(score)));
  PlayerScore->SetText(std::move(text));
}

// Each call adds one frame's time, and `Update` already makes one call per frame once the game has
// started; a second call in the same frame would make the clock run fast.
void GamePlayHandler::CalculateTime() {
  time += FrameSeconds();
  // At 125.7 seconds, 125.7 / 60 floors to 2 minutes, the remaining 5.7 floors to 5 seconds, and
  // the text becomes "2:05".
  minutes = WholeToInt(std::floor(time / 60));
  seconds = WholeToInt(std::floor(time - static_cast<float>(minutes) * 60));
  niceTime.clear();
  AppendInt(niceTime, minutes);
  niceTime += ':';
  if (seconds >= 0 && seconds < 10) niceTime += '0';
  AppendInt(niceTime, seconds);
  if (TimerText) TimerText->SetText(niceTime);
}

void GamePlayHandler::FillReloadRing() {
  if (!ReloadingImage) return;
  ReloadingImage->SetFillAmount(ReloadingImage->fillAmount() + FrameSeconds() * kReloadFillPerSecond);
  // The comparison relies on the image holding its fill to at most 1, since the frame steps need
  // not land on 1 exactly. The ring is then emptied so that the next reload starts from nothing.
  if (ReloadingImage->fillAmount() == 1) {
    SetActive(Reloading, false);
    ReloadingImage->SetFillAmount(0);
    Fill = false;
  }
}

void GamePlayHandler::TestKillTarget(const GameManager& progress) {
  // Reaching the target exactly is enough: with 30 kills of 30 the first test is false and the
  // mission goes on to its end.
  if (progress.TotalEnemyKilled < progress.TotalEnemiesToBeKilled || Mode != kCampaignMode || FLAG != 0 ||
      killTargetMissing_) {
    return;
  }
  // Set before the message is sent, because the kill count stays at or above the target and the
  // next frame would otherwise send it again.
  FLAG = 1;
  const std::string& scene = world()->activeSceneName();
  bool bossLevel = false;
  for (std::string_view name : kBossLevels) bossLevel = bossLevel || scene == name;
  StartMissionEndRoutine(bossLevel ? "loadboss" : "LevelCompleteed");
}

void GamePlayHandler::TestBossEscape(const GameManager& progress) {
  // An escape counts here only after the target was reached. `BossFlee` is not cleared, so an
  // earlier flight is picked up once `FLAG` becomes 1.
  if (!progress.BossFlee || FLAG != 1) return;
  FLAG = 2;
  StartMissionEndRoutine("bossEscaped");
}

void GamePlayHandler::StartMissionEndRoutine(std::string_view name) {
  // A component that answers a routine's name starts it on itself; no answer logs one line.
  gameObject().SendMessage(name);
}

// With 7 kills and a target of 30, an empty separator gives "7" and "/" gives "7/30". A missing
// target falls back to the bare count.
void GamePlayHandler::ShowKillCount(const GameManager& progress, std::string_view separator) {
  if (!TotalEnemyKilled) return;
  std::string text = std::to_string(progress.TotalEnemyKilled);
  if (!separator.empty() && !killTargetMissing_) {
    text += separator;
    text += std::to_string(progress.TotalEnemiesToBeKilled);
  }
  TotalEnemyKilled->SetText(std::move(text));
}

void GamePlayHandler::TotalKills(int No) {
  GameManager& progress = GameManager::Instance();
  // Raised before the displays below, which read the new total from `progress`.
  progress.TotalEnemyKilled = AddHeld(progress.TotalEnemyKilled, No);
  ShowOpaque(KillCounter);
  SetTextActive(KillCountText, true);
  Show(KillCountText, progress.TotalEnemyKilled);
  if (Endless) ShowKillCount(progress, {});
  if (campaign) ShowKillCount(progress, " / ");
  StartRoutine("KillCountCombo", KillCountCombo());
  progress.enemyCountAchivement = AddHeld(progress.enemyCountAchivement, 1);
  engine::PreferenceStore& prefs = world()->prefs();
  // The stored tally advances from its own saved value, not from the copy in `progress`, so it
  // carries on across sessions.
  prefs.SetInt(keys::kEnemyCountAchivement, AddHeld(prefs.GetInt(keys::kEnemyCountAchivement), 1));
}

// Hides the number first, then fades the badge behind it. The second wait equals the fade's
// length, so the badge is switched off as the fade ends.
engine::Routine GamePlayHandler::KillCountCombo() {
  co_await engine::Wait(kKillBadgeSeconds);
  SetTextActive(KillCountText, false);
  FadeOut(KillCounter, kKillBadgeFadeSeconds);
  co_await engine::Wait(kKillBadgeFadeSeconds);
  SetActive(KillCounter, false);
}

// Counts head shots apart from the kill total: `TotalEnemyKilled` is not changed here, so a
// head-shot kill needs its own `TotalKills` call to count towards the target.
void GamePlayHandler::HeadShotKills(int No) {
  GameManager& progress = GameManager::Instance();
  progress.HeadShot = AddHeld(progress.HeadShot, No);
  Show(HeadShotText, progress.HeadShot);
  StartRoutine("FillAmount", FillAmount());
  progress.headshotCountAchivement = AddHeld(progress.headshotCountAchivement, 1);
  engine::PreferenceStore& prefs = world()->prefs();
  prefs.SetInt(keys::kHeadshotCountAchivement, AddHeld(prefs.GetInt(keys::kHeadshotCountAchivement), 1));
}

// Shows the head-shot icon and takes it away again; it has no part in the reload ring, which the
// `Fill` flag drives.
engine::Routine GamePlayHandler::FillAmount() {
  ShowOpaque(HeadShotIcon);
  FadeOut(HeadShotIcon, kHeadShotFadeSeconds);
  co_await engine::Wait(kHeadShotBannerSeconds);
  SetActive(HeadShotIcon, false);
}

void GamePlayHandler::WaveCount() {
  if (Mode == kCampaignMode) {
    ShowOpaque(WaveSprite);
    SetTextActive(WaveTextCampaign, true);
  } else if (Mode == kEndlessMode) {
    // `Start` sets this to 0, so the first wave of an endless mission is announced as 1. The
    // campaign's banner has a fixed text and keeps no number.
    DummywaveNo = AddHeld(DummywaveNo, 1);
    ShowOpaque(WaveSprite);
    SetTextActive(endlessText, true);
    SetTextActive(CounterText, true);
    Show(CounterText, DummywaveNo);
  } else {
    return;
  }
  StartRoutine("WaveCheck", WaveCheck());
}

engine::Routine GamePlayHandler::WaveCheck() {
  // The mode is copied before the wait, so the texts hidden afterwards belong to the mode the
  // banner was started in.
  const int mode = Mode;
  if (mode != kEndlessMode && mode != kCampaignMode) co_return;
  co_await engine::Wait(kWaveBannerSeconds);
  if (mode == kEndlessMode) {
    SetTextActive(CounterText, false);
    SetTextActive(endlessText, false);
  } else {
    SetTextActive(WaveTextCampaign, false);
  }
  FadeOut(WaveSprite, kWaveBannerFadeSeconds);
  co_await engine::Wait(kWaveBannerFadeWait);
  SetActive(WaveSprite, false);
}

void GamePlayHandler::ShowOpaque(const engine::Handle<engine::GameObject>& object) {
  if (!object) return;
  // The fade of an earlier showing left the image transparent, or is still making it so.
  if (engine::Image* image = object->GetComponent<engine::Image>()) {
    // Running fades are cancelled before the alpha is restored; one left running would draw the
    // image back to transparent.
    world()->Subsystem<engine::Tweens>().CancelAll(*object);
    engine::Color color = image->color();
    color.a = 1;
    image->SetColor(color);
  }
  object->SetActive(true);
}

// Changes only the image's transparency. The object stays active, so each caller waits and then
// switches it off itself.
void GamePlayHandler::FadeOut(const engine::Handle<engine::GameObject>& object, float seconds) {
  engine::Image* image = object ? object->GetComponent<engine::Image>() : nullptr;
  // The banners fade on while the game is paused, as their waits do not.
  if (image) world()->Subsystem<engine::Tweens>().Fade(*image, 0, seconds, {.realtime = true});
}

// Only starts the effect: `Update` fills the ring while `Fill` is set. A call during a running
// reload continues from the present fill.
void GamePlayHandler::ReloadingEffect() {
  SetActive(Reloading, true);
  Fill = true;
}

// Reads the stored count, so a change to the supply must be saved in the preferences before this
// is called.
void GamePlayHandler::updateMedKit() { Show(MedKit, world()->prefs().GetInt(keys::kHalthKitCount)); }

void GamePlayHandler::updateGrenade() { Show(Grenades, world()->prefs().GetInt(keys::kGernadesCountPlayer)); }

void GamePlayHandler::SensPlus() { ChangeSensitivity(kSensitivityStep); }

void GamePlayHandler::SensMinus() { ChangeSensitivity(-kSensitivityStep); }

void GamePlayHandler::ChangeSensitivity(float change) {
  engine::TouchLookZone* zone = LookZone();
  if (!zone) {
    engine::log::Error("GamePlayHandler on \"" + gameObject().name() +
                       "\": TouchControl has no touch look zone whose sensitivity to change");
    return;
  }
  // The settings keep the sensitivity, so that the settings screen and the next mission show it.
  GameSettings& settings = world()->Subsystem<GameSettings>();
  engine::PlayerSettings changed = settings.values();
  // The change starts from the value the zone is using now. At 0.95 a step up gives 1.05, which is
  // held to 1; at 0.05 a step down is held to 0.
  changed.lookSensitivity = std::clamp(zone->smoothing + change, kMinSensitivity, kMaxSensitivity);
  settings.Change(changed);
  // Applied after `Change`, so the zone takes the value the settings now hold; the gauge follows
  // at the next `Update`.
  settings.ApplyLook(*zone);
}

// Looked up afresh on each call. The result is null when `TouchControl` is unset or carries no
// zone, so callers must test it.
engine::TouchLookZone* GamePlayHandler::LookZone() const {
  return TouchControl ? TouchControl->GetComponent<engine::TouchLookZone>() : nullptr;
}

}  // namespace game
