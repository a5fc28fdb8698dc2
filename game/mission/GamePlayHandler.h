#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/media/AudioClip.h"
#include "engine/routines/Routine.h"
#include "engine/scenes/TemplateRef.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace engine {
class TouchLookZone;
}  // namespace engine

namespace game {

class GameManager;
class SoldierCrosshair;

// The controller of a gameplay scene (campaign level, endless waves, boss fight): it starts the
// mission in the scene's mode, shows a campaign level's objective screen, runs the mission timer
// and the play-time score, keeps the heads-up display's kill, head-shot, wave, reload, medkit,
// grenade and sensitivity widgets, and decides when a campaign level has reached its kill target.
//
// Every widget, object and list is the scene's; a widget the scene leaves out is simply not
// shown. The mission's end (the level-won, boss and boss-escape routines) and the weapon set-up
// belong to other components, so they are started by message by name: the routines on this
// controller's own object, the weapon set-up on `Player`. Whichever component there offers the
// operation runs it, this one or a sibling, and a name that nothing offers gives one log line.
//
// Reserved-looking names (`_TotalEnergy`, `_TotalGold`) are the scene's field names; keeping
// them lets the scene files and the code use one name.
class GamePlayHandler : public engine::Behaviour {
 public:
  static void Describe(engine::ComponentType::Builder& type);

  // The controller of the running gameplay scene.
  static inline engine::Handle<GamePlayHandler> INStance;
  // The endless mode's current wave, from 0 at every mission start.
  static inline int DummywaveNo = 0;

  // Mode values: what `Mode` holds once the mission has started.
  static constexpr int kEndlessMode = 1;
  static constexpr int kCampaignMode = 2;

  engine::Handle<engine::GameObject> Player;
  bool TestingCheck = false;
  // Mission time in seconds, from the scene's value on.
  float time = 0;
  engine::Handle<engine::Text> TimerText;
  engine::Handle<engine::Text> MedKit;
  engine::Handle<engine::Text> Grenades;
  engine::Handle<engine::Text> TotalEnemyKilled;
  engine::Handle<engine::Text> HeadShotText;
  // The kill badge (an object with an image) and its number.
  engine::Handle<engine::GameObject> KillCounter;
  engine::Handle<engine::Text> KillCountText;
  // The wave banner (an object with an image), its endless wave number and its two captions.
  engine::Handle<engine::GameObject> WaveSprite;
  engine::Handle<engine::Text> CounterText;
  engine::Handle<engine::Text> endlessText;
  engine::Handle<engine::Text> WaveTextCampaign;
  // The reload indicator and its ring, which fills while `Fill` is set.
  engine::Handle<engine::GameObject> Reloading;
  engine::Handle<engine::Image> ReloadingImage;
  bool Fill = false;
  // The head-shot banner, an object with an image.
  engine::Handle<engine::GameObject> HeadShotIcon;
  // Spawned where a player bullet hits an enemy agent.
  engine::TemplateRef bloodEffect;
  engine::AudioClip HurtEnemy;
  engine::Handle<engine::Text> PlayerScore;
  int Mode = 0;
  bool Endless = false;
  bool campaign = false;
  // Kill target per level index.
  std::vector<int> EnemyKillAmount;
  engine::Handle<engine::Text> TargetToCompleteLevel;
  engine::Handle<engine::GameObject> PauseMenu;
  engine::Handle<engine::GameObject> LevelFailed;
  engine::Handle<engine::GameObject> LableFailed;
  engine::Handle<engine::GameObject> LableCompleted;
  engine::Handle<engine::GameObject> starsPannel;
  std::vector<engine::Handle<engine::GameObject>> Stars;
  // The touch controls of play.
  engine::Handle<engine::GameObject> Controls;
  // The look-sensitivity gauge, and the object whose touch look zone's smoothing it shows.
  engine::Handle<engine::Image> Sensitivity;
  engine::Handle<engine::GameObject> TouchControl;
  engine::Handle<engine::GameObject> oBJECTIVE;
  // The level's enemy spawner, inactive until play begins.
  engine::Handle<engine::GameObject> spawner;
  engine::Handle<engine::Text> LevelNo;
  engine::Handle<engine::Text> TimerTest;
  engine::Handle<engine::Text> TimerEnergyReward;
  engine::Handle<engine::Text> TimerGoldReward;
  engine::Handle<engine::Text> HEadShots;
  engine::Handle<engine::Text> HEadShotsEnergyReward;
  engine::Handle<engine::Text> HEadShotsGoldReward;
  engine::Handle<engine::Text> TotalKillsEnemy;
  engine::Handle<engine::Text> TotalKillsEnergyReward;
  engine::Handle<engine::Text> TotalKillsGoldReward;
  engine::Handle<engine::Text> _TotalEnergy;
  engine::Handle<engine::Text> _TotalGold;
  engine::Handle<engine::Text> Coins;
  engine::Handle<engine::Text> Coins1;
  engine::Handle<engine::Text> ScoreCount;
  engine::Handle<engine::Text> TOTALScore;
  engine::Handle<engine::Text> levelNo;
  engine::Handle<engine::GameObject> TotalScoreLable;
  // Mission-end latch: 0 running, 1 kill target reached, 2 boss escape handled.
  int FLAG = 0;
  std::vector<engine::Handle<engine::GameObject>> Effect;
  engine::AudioClip LevelFailedSound;
  engine::AudioClip LevelCompletedSound;
  engine::Handle<engine::GameObject> BossSprite;
  engine::Handle<engine::GameObject> bossEscapedsprite;
  engine::Handle<engine::GameObject> BossMode;
  engine::Handle<engine::GameObject> NextBtn;
  engine::Handle<engine::GameObject> HomeBtn;

  // The crosshair of the main camera, found at mission start.
  const engine::Handle<SoldierCrosshair>& crosshair() const { return CH; }
  // The mission time as last shown, minutes:seconds, and its whole minutes.
  const std::string& formattedTime() const { return niceTime; }
  int wholeMinutes() const { return minutes; }

  // Mission start.
  void Start() override;
  // The per-frame step: the sensitivity gauge, the timer and score while a mission is being
  // played, the reload ring, then the kill-target and boss-escape tests.
  void Update() override;

  // Hides the touch controls and shows the objective screen with the level number.
  void ObjectiveScreen();
  // Begins play of a campaign level: controls back, spawner on, weapons set up.
  void StartCampaign();
  // Advances the mission time by the frame time and shows it as minutes:seconds.
  void CalculateTime();

  // A counted kill: `No` kills more, the kill badge and the kill text, one more lifetime kill.
  void TotalKills(int No);
  // A head-shot kill: `No` more head-shots (callers pass 0), the banner, one more lifetime one.
  void HeadShotKills(int No);
  // A new wave: the banner with the campaign caption, or the endless caption and wave number.
  void WaveCount();
  // Shows the reload indicator; the per-frame step fills its ring and closes it.
  void ReloadingEffect();
  void updateMedKit();
  void updateGrenade();
  // Look sensitivity up or down by 0.1, within the gauge's 0 to 1.
  void SensPlus();
  void SensMinus();

  // Hides the kill badge 2 seconds after the kill that started it, even if later kills came.
  engine::Routine KillCountCombo();
  // Shows the head-shot banner for 1.5 seconds, fading it over the first.
  engine::Routine FillAmount();
  // Hides the wave banner of the mode that started it 3.5 seconds later.
  engine::Routine WaveCheck();

 private:
  // `time` names the mission time in this class, so the frame clock is reached through the base.
  float FrameSeconds() const { return engine::Component::time().deltaTime; }
  engine::TouchLookZone* LookZone() const;
  void ChangeSensitivity(float change);
  void SetUpWeapons();
  void StartMissionEndRoutine(std::string_view name);
  void ShowKillCount(const GameManager& progress, std::string_view separator);
  void ShowSensitivity();
  void ShowScore(float score);
  void FillReloadRing();
  void TestKillTarget(const GameManager& progress);
  void TestBossEscape(const GameManager& progress);
  // Activates a banner with its image opaque again.
  void ShowOpaque(const engine::Handle<engine::GameObject>& object);
  void FadeOut(const engine::Handle<engine::GameObject>& object, float seconds);

  // The last formatted mission time, minutes:seconds.
  std::string niceTime;
  // On the object tagged "MainCamera" or below it; none in a scene without one.
  engine::Handle<SoldierCrosshair> CH;
  int minutes = 0;
  int seconds = 0;
  // Set when the level index has no entry in EnemyKillAmount: the mission then has no kill target.
  bool killTargetMissing_ = false;
};

}  // namespace game
