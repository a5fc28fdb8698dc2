/*
 * Sends a campaign level's enemies in groups, the next one only when no sent copy is left. Update
 * schedules spawnEnemy, which finds the level's plan, copies placed entries into the world and
 * raises a zoom request on the player's controller for a while. killEnemy and ForgetRemovedCopies
 * take copies off again, which lets Update go on. sent_ and numEnemy must change together, and
 * totalEnemy is the number of the next group, not a count of enemies.
 */
#include "game/combat/CampaignSpawner.h"

#include <algorithm>
#include <string>

#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/scenes/FieldWriters.h"
#include "framework/CharacterHealth.h"
#include "game/progress/GameManager.h"
#include "game/progress/Keys.h"

namespace game {
namespace {

constexpr float kGroupDelay = 1;
constexpr double kZoomRequestSeconds = 3;

// A copy without health never counts as dead, so only its removal frees its place.
bool HasDied(const engine::GameObject& copy) {
  const framework::CharacterHealth* health = copy.GetComponent<framework::CharacterHealth>();
  return health && health->isDead();
}

}  // namespace

void CampaignSpawner::Describe(engine::ComponentType::Builder& type) {
  type.Field<&CampaignSpawner::SimpleEnemy>("SimpleEnemy")
      .Field<&CampaignSpawner::GernadeEnemy>("GernadeEnemy")
      .Field<&CampaignSpawner::StaticShooter>("StaticShooter")
      .Field<&CampaignSpawner::SniperEnemy>("SniperEnemy")
      .Field<&CampaignSpawner::FreeEnemies>("FreeEnemies")
      .Field<&CampaignSpawner::enemy>("enemy")
      .Field<&CampaignSpawner::spawnno>("spawnno")
      .Field<&CampaignSpawner::numEnemy>("numEnemy")
      .Field<&CampaignSpawner::totalEnemy>("totalEnemy")
      .Field<&CampaignSpawner::killedEnemy>("killedEnemy")
      .Operation<&CampaignSpawner::spawnEnemy>("spawnEnemy")
      .Operation<&CampaignSpawner::killEnemy>("killEnemy")
      .Operation<&CampaignSpawner::EnemyDetect>("EnemyDetect");
}

void CampaignSpawner::Start() {
  player = world()->FindWithTag("Player");
  if (!player) {
    // Only the zoom needs the player; groups are still sent without one.
    engine::log::Error("CampaignSpawner on " + gameObject().name() + ": no object tagged \"Player\" whose zoom to raise");
    return;
  }
  _controller = player->GetComponent<framework::CharacterController>();
}

void CampaignSpawner::Update() {
  // Must come before the count is read: a copy destroyed without a death report would otherwise
  // hold back the next group for good.
  ForgetRemovedCopies();
  if (numEnemy > 0) return;
  // With 10 enemies to be killed, 9 kills still allow another group and 10 do not.
  const GameManager& progress = GameManager::Instance();
  // Every frame until the group is sent: the group's own call cancels the rest.
  if (killedEnemy + 1 <= progress.TotalEnemiesToBeKilled && progress.IsGameStarted) Invoke("spawnEnemy", kGroupDelay);
}

void CampaignSpawner::spawnEnemy() {
  const int chapter = world()->prefs().GetInt(keys::kCurrentChapNo);
  const int level = GameManager::Instance().CurrentLevelNumber;
  if (const CampaignPlanRow* plan = CampaignPlanFor(chapter, level)) {
    SendGroup(*plan, ListOf(plan->list));
  } else {
    ReportOnce(reportedNoPlan_, "no enemy plan for chapter index " + std::to_string(chapter) + " and level index " +
                                    std::to_string(level) + "; nothing is spawned");
  }
  // Also reached when nothing was sent. numEnemy is then still 0, so Update schedules another try,
  // which is why the errors are reported only once.
  CancelInvoke("spawnEnemy");
}

void CampaignSpawner::SendGroup(const CampaignPlanRow& plan, const std::vector<engine::Handle<engine::GameObject>>& list) {
  // Holds the group number to the plan's last size: with a cap of 4 the groups run 1, 2, 3, 4, 4
  // and so on. GroupSize subtracts 1 for its index, so numbers below 1 are turned away next.
  totalEnemy = std::min(totalEnemy, plan.cap);
  if (totalEnemy <= 0) return;
  if (list.empty()) {
    ReportOnce(reportedEmptyList_, "the enemy list \"" + std::string(CampaignListName(plan.list)) +
                                       "\" is empty; nothing is spawned");
    return;
  }
  const int size = plan.GroupSize(totalEnemy);
  StartRoutine("EnemyDetect", EnemyDetect());
  // The free attackers of a group of two or more start one entry further on.
  const bool advanceFirst = plan.list == CampaignList::FreeEnemies && size >= 2;
  for (int i = 0; i < size; ++i) {
    if (advanceFirst) ++arayLengthCounter;
    // The counter carries on from group to group and wraps before each copy, which also covers a
    // list shorter than the last one used. From 0 in a list of three, a group of two takes entries
    // 0 and 1, or 1 and 2 when it advances first.
    if (arayLengthCounter > static_cast<int>(list.size()) - 1) arayLengthCounter = 0;
    SendCopyOf(list, plan.list);
    if (!advanceFirst) ++arayLengthCounter;
  }
  ++totalEnemy;
}

void CampaignSpawner::SendCopyOf(const std::vector<engine::Handle<engine::GameObject>>& list, CampaignList which) {
  const engine::GameObject* entry = list[static_cast<std::size_t>(arayLengthCounter)].get();
  // A skipped entry is not replaced, so the group comes out smaller, and it is not counted in
  // numEnemy.
  if (!entry) {
    ReportOnce(reportedMissingEntry_, "entry " + std::to_string(arayLengthCounter) + " of the enemy list \"" +
                                          std::string(CampaignListName(which)) + "\" is gone; it is skipped");
    return;
  }
  engine::GameObject* copy = world()->Instantiate(*entry, entry->transform().position(), entry->transform().rotation());
  // A placed entry may be an inactive model; its copy is an enemy of its own.
  if (!copy->activeSelf()) copy->SetActive(true);
  sent_.emplace_back(copy);
  ++numEnemy;
}

const std::vector<engine::Handle<engine::GameObject>>& CampaignSpawner::ListOf(CampaignList list) const {
  switch (list) {
    case CampaignList::SimpleEnemy: return SimpleEnemy;
    case CampaignList::GernadeEnemy: return GernadeEnemy;
    case CampaignList::StaticShooter: return StaticShooter;
    case CampaignList::FreeEnemies: return FreeEnemies;
  }
  return SimpleEnemy;
}

void CampaignSpawner::killEnemy() {
  // The report does not say who died, so the first dead copy still listed is taken. Erasing it
  // keeps one death from being counted twice.
  const auto reporter = std::find_if(sent_.begin(), sent_.end(), [](const auto& copy) { return copy && HasDied(*copy); });
  // No copy of its own has died: the report is of an enemy it did not send.
  if (reporter == sent_.end()) return;
  sent_.erase(reporter);
  --numEnemy;
  ++killedEnemy;
}

void CampaignSpawner::ForgetRemovedCopies() {
  // Removed copies lower numEnemy but do not raise killedEnemy, so they bring the level no nearer
  // to its total.
  numEnemy -= static_cast<int>(std::erase_if(sent_, [](const auto& copy) { return !copy; }));
}

engine::Routine CampaignSpawner::EnemyDetect() {
  // The count tells OnDisable whether a request raised here is still waiting to be lowered.
  ++zoomRoutines_;
  SetZoomRequest(true);
  co_await engine::Wait(kZoomRequestSeconds);
  --zoomRoutines_;
  SetZoomRequest(false);
}

void CampaignSpawner::SetZoomRequest(bool on) {
  if (_controller) _controller->SetZoomInput(on);
}

void CampaignSpawner::OnDisable() {
  // A level that is won switches the spawner off: no group may follow, and the zoom it raised
  // must not stay raised.
  CancelInvoke("spawnEnemy");
  StopRoutine("EnemyDetect");
  // A stopped routine does not reach its own lowering, so it is done here. With none running, the
  // zoom input is left as it is.
  if (zoomRoutines_ > 0) SetZoomRequest(false);
  zoomRoutines_ = 0;
}

// Each cause passes its own flag, so one report does not silence another.
void CampaignSpawner::ReportOnce(bool& reported, const std::string& line) {
  if (reported) return;
  reported = true;
  engine::log::Error("CampaignSpawner on " + gameObject().name() + ": " + line);
}

}  // namespace game
