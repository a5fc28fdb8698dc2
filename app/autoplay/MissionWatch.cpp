/*
 * Builds one MissionRecord per mission by comparing the world after each frame with what was
 * remembered from the frame before. AfterFrame drives it: a new handler starts a fresh record, the
 * shot and hit counters run while the mission lasts, and the visible result panel closes the
 * record. A filled-in result then blocks further counting until another handler appears or the
 * handler goes away. The coin and energy baselines outlive the single mission and move only when
 * one ends.
 */
#include "app/autoplay/MissionWatch.h"

#include "agents/Agent.h"
#include "app/script/ObjectPath.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "framework/CharacterHealth.h"
#include "framework/CharacterMotor.h"
#include "framework/Gun.h"
#include "game/mission/GamePlayHandler.h"
#include "game/progress/GameManager.h"
#include "game/progress/Keys.h"

namespace app {
namespace {

bool Shown(const engine::World& world, std::string_view path) {
  const engine::GameObject* object = FindObject(world, path);
  return object && object->activeInHierarchy();
}

float HealthOf(const engine::GameObject& enemy) {
  // An enemy with neither component reads as 0 on each frame, so it can never register a hit.
  if (const auto* health = enemy.GetComponent<framework::CharacterHealth>()) return health->health();
  if (const auto* agent = enemy.GetComponent<agents::Agent>()) return static_cast<float>(agent->health());
  return 0;
}

// A star slot shows its lit star as its first child.
int StarsLit(const game::GamePlayHandler& handler) {
  int stars = 0;
  for (const auto& slot : handler.Stars) {
    if (slot && slot->childCount() > 0 && slot->GetChild(0)->activeSelf()) ++stars;
  }
  return stars;
}

}  // namespace

MissionWatch::MissionWatch(engine::World& world)
    : world_(world),
      coinsAtLastEnd_(world.prefs().GetInt(game::keys::kCoins)),
      energyAtLastEnd_(world.prefs().GetInt(game::keys::kPower)) {}

std::optional<MissionRecord> MissionWatch::AfterFrame(double wallSeconds) {
  const game::GamePlayHandler* handler = game::GamePlayHandler::INStance.get();
  if (!handler) {
    inMission_ = false;
    return std::nullopt;
  }
  // Comparing handlers as well as the flag catches a mission that follows another with no
  // handler-free frame between them.
  if (!inMission_ || watched_.get() != handler) Begin(wallSeconds);
  if (!record_.result.empty()) return std::nullopt;
  ++record_.frames;
  // Counting comes before the panel check so that shots and hits of the closing frame still enter
  // the record.
  if (const engine::GameObject* player = world_.FindWithTag("Player")) {
    CountShots(*player);
    CountHits(*player);
  }
  if (!Shown(world_, "Mission/HUD/ResultPanel")) return std::nullopt;
  return Finish(Shown(world_, "Mission/HUD/ResultPanel/LableCompleted"), wallSeconds);
}

void MissionWatch::Begin(double wallSeconds) {
  inMission_ = true;
  watched_ = game::GamePlayHandler::INStance;
  record_ = MissionRecord{};
  record_.scene = world_.activeSceneName();
  wallAtStart_ = wallSeconds;
  // With no remembered gun, the first frame only notes the magazine and is not compared with the
  // last mission's.
  gun_ = {};
  enemyHealth_.clear();
}

// A magazine that empties by some rounds since the last frame fired them; a reload refills it.
void MissionWatch::CountShots(const engine::GameObject& player) {
  const auto* motor = player.GetComponent<framework::CharacterMotor>();
  framework::Gun* gun = motor ? motor->equippedGun() : nullptr;
  if (!gun) return;
  // A magazine going from 30 to 27 adds 3; after a change of gun the counts are not comparable, so
  // only the new baseline is stored.
  if (gun_.get() == gun && gun->ammo() < ammo_) record_.shotsFired += ammo_ - gun->ammo();
  gun_ = gun;
  ammo_ = gun->ammo();
}

// An enemy that lost health to a hit the player dealt was hit once that frame.
void MissionWatch::CountHits(const engine::GameObject& player) {
  for (engine::GameObject* enemy : world_.FindGameObjectsWithTag("Enemy")) {
    const float health = HealthOf(*enemy);
    auto known = std::find_if(enemyHealth_.begin(), enemyHealth_.end(),
                              [enemy](const auto& entry) { return entry.first.get() == enemy; });
    if (known == enemyHealth_.end()) {
      // The first sight of an enemy only sets its baseline; there is no earlier health to compare
      // with.
      enemyHealth_.emplace_back(enemy, health);
      continue;
    }
    const auto* soldier = enemy->GetComponent<framework::CharacterHealth>();
    // Only CharacterHealth tells who dealt the last hit, so for other enemies any loss of health
    // is credited to the player.
    const bool byPlayer = !soldier || (soldier->lastHit() && soldier->lastHit()->attacker.get() == &player);
    if (health < known->second && byPlayer) ++record_.shotsHit;
    known->second = health;
  }
  std::erase_if(enemyHealth_, [](const auto& entry) { return !entry.first; });
}

MissionRecord MissionWatch::Finish(bool won, double wallSeconds) {
  // Not checked for null here: AfterFrame has already done so in the same call.
  const game::GamePlayHandler* handler = game::GamePlayHandler::INStance.get();
  const game::GameManager& progress = game::GameManager::Instance();
  record_.mode = handler->Mode == game::GamePlayHandler::kEndlessMode ? "endless" : "campaign";
  record_.result = won ? "won" : "lost";
  record_.missionSeconds = handler->time;
  record_.kills = progress.TotalEnemyKilled;
  record_.headShots = progress.HeadShot;
  if (const engine::GameObject* player = world_.FindWithTag("Player")) {
    if (const auto* health = player->GetComponent<framework::CharacterHealth>()) record_.healthLeft = health->health();
  }
  const int coins = world_.prefs().GetInt(game::keys::kCoins);
  const int energy = world_.prefs().GetInt(game::keys::kPower);
  // Spending between missions counts too: 500 at the last end, 200 spent and 300 earned gives 600
  // - 500 = 100.
  record_.coinsPaid = coins - coinsAtLastEnd_;
  record_.energyPaid = energy - energyAtLastEnd_;
  coinsAtLastEnd_ = coins;
  energyAtLastEnd_ = energy;
  record_.stars = StarsLit(*handler);
  record_.wallSeconds = wallSeconds - wallAtStart_;
  return record_;
}

}  // namespace app
