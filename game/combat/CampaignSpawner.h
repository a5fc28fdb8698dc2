#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/routines/Routine.h"
#include "framework/CharacterController.h"
#include "game/combat/CampaignPlan.h"

namespace game {

// Sends the enemies of a campaign level in groups: a group comes a second after every enemy of
// the previous one is gone, until the kills reported to it reach the mission's kill target. The
// level (and, for one level, the chapter) picks the list and the group sizes from a fixed plan
// (CampaignPlanFor). Each enemy is a copy of one of the scene's placed entries, made where that
// entry stands, the entries taken in turn.
//
// Its object carries the tag "Spawner1", to which a dying enemy of a campaign scene broadcasts
// "killEnemy". Only the deaths of its own copies count: a report is matched to a copy of its
// groups that has died; a copy removed without dying no longer holds the next group back.
class CampaignSpawner : public engine::Behaviour {
 public:
  static void Describe(engine::ComponentType::Builder& type);

  std::vector<engine::Handle<engine::GameObject>> SimpleEnemy;
  std::vector<engine::Handle<engine::GameObject>> GernadeEnemy;
  std::vector<engine::Handle<engine::GameObject>> StaticShooter;
  // Scene data that the plan does not read.
  std::vector<engine::Handle<engine::GameObject>> SniperEnemy;
  std::vector<engine::Handle<engine::GameObject>> FreeEnemies;
  std::vector<engine::Handle<engine::GameObject>> enemy;
  int spawnno = 0;
  // Enemies of the current group still out.
  int numEnemy = 0;
  // The number of the next group, from 1; held to the level's cap when a group is sent.
  int totalEnemy = 1;
  // Deaths of its own enemies.
  int killedEnemy = 0;

  void Start() override;
  void Update() override;
  void OnDisable() override;

  // Sends one group, then cancels every other pending call of itself.
  void spawnEnemy();
  void killEnemy();
  // Raises the player's zoom request for 3 seconds.
  engine::Routine EnemyDetect();

 private:
  void SendGroup(const CampaignPlanRow& plan, const std::vector<engine::Handle<engine::GameObject>>& list);
  void SendCopyOf(const std::vector<engine::Handle<engine::GameObject>>& list, CampaignList which);
  const std::vector<engine::Handle<engine::GameObject>>& ListOf(CampaignList list) const;
  // Copies that went away without a death report are no longer out.
  void ForgetRemovedCopies();
  void SetZoomRequest(bool on);
  // Once per reason: the per-frame scheduling would otherwise repeat it every second.
  void ReportOnce(bool& reported, const std::string& line);

  engine::Handle<engine::GameObject> player;
  engine::Handle<framework::CharacterController> _controller;
  int arayLengthCounter = 0;
  // The copies of its groups that are out and have not been counted.
  std::vector<engine::Handle<engine::GameObject>> sent_;
  int zoomRoutines_ = 0;
  bool reportedNoPlan_ = false;
  bool reportedEmptyList_ = false;
  bool reportedMissingEntry_ = false;
};

}  // namespace game
