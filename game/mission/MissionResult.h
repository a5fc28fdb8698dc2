#pragma once

#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/ComponentType.h"
#include "engine/routines/Routine.h"
#include "game/mission/BonusTiers.h"

namespace game {

class GamePlayHandler;

// The end of a mission, on the object of its GamePlayHandler, whose widgets it fills: the
// level-won routine, the boss's arrival and escape, and the result routine `OnDead`, which shows
// the result panel, pays energy and coins by the bonus tiers of mission time, head-shot kills and
// kills, and shows either the failure panel with its score summary or the success panel with its
// stars. The controller and the player's death start these by name on this object.
//
// A mission pays once: the result shown first stays, whatever ends the mission again (a death
// during the level-won routine's wait or on the result screen). The boss ends its level once,
// whether it flees or dies, or both.
class MissionResult : public engine::Behaviour {
 public:
  static void Describe(engine::ComponentType::Builder& type);

  // Shows the result, pays and shows the failure or success panel; the first call of a mission
  // only.
  void OnDead();
  // Lights the panel's three stars one after another, from 2 seconds on.
  engine::Routine Starss();
  // Stops play, and 2 seconds later celebrates and shows the result.
  engine::Routine LevelCompleteed();
  // Brings the boss 3 seconds after the kill target and shows its banner for 3 seconds.
  engine::Routine loadboss();
  // The boss has gone, fled or dead: its banner for 3 seconds, then the win. Once per level.
  engine::Routine bossEscaped();
  // For the scene's boss when it dies: ends the level as a flight does.
  void bossDied();

  bool resultShown() const { return resultShown_; }

 private:
  // The controller on this object, or null after one log line.
  GamePlayHandler* Controller();
  void ShowRewards(GamePlayHandler& controller);
  void Pay(GamePlayHandler& controller);
  void ShowFailure(GamePlayHandler& controller);
  void ShowSuccess(GamePlayHandler& controller);
  void LightStars(GamePlayHandler& controller);
  float PlayerHealthPercent(const GamePlayHandler& controller) const;
  void Celebrate(const GamePlayHandler& controller);
  void ReportScene(std::string_view problem) const;

  int _TimerEnergyReward = 0;
  int _TimerGoldReward = 0;
  int timeBonusScore = 0;
  int _HEadShotsEnergyReward = 0;
  int _HEadShotsGoldReward = 0;
  int HeadShotScore = 0;
  int _TotalKillsEnergyReward = 0;
  int _TotalKillsGoldReward = 0;
  int EnemyKilledScore = 0;
  bool resultShown_ = false;
  bool bossGone_ = false;
};

}  // namespace game
