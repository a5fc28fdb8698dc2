#include "game/progress/GameManager.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "engine/core/World.h"
#include "engine/core/WorldSubsystem.h"
#include "engine/platform/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/progress/Keys.h"

namespace game {
namespace {

// Energy above this needs no refill.
constexpr int kHighestEnergyToRefill = 9;
// A refill is due once strictly more than an hour has passed since the period started.
constexpr std::int64_t kRefillPeriodSeconds = 3600;

}  // namespace

// Lives as long as its world's subsystems, so the connection ends before the world's store does.
class GameManager::WorldLink final : public engine::WorldSubsystem {
 public:
  explicit WorldLink(engine::World& world) : world_(world) {}
  ~WorldLink() override {
    if (connectedWorld_ == &world_) connectedWorld_ = nullptr;
  }

 private:
  engine::World& world_;
};

GameManager& GameManager::Instance() {
  if (!instance) instance.reset(new GameManager());
  return *instance;
}

void GameManager::Connect(engine::World& world) {
  world.Subsystem<WorldLink>();
  connectedWorld_ = &world;
  reportedUnconnected_ = false;
}

engine::World* GameManager::ConnectedWorld() {
  if (!connectedWorld_ && !reportedUnconnected_) {
    engine::log::Error("GameManager: no world is connected, so stored progress reads 0 and is not written");
    reportedUnconnected_ = true;
  }
  return connectedWorld_;
}

int GameManager::ReadInt(std::string_view key) {
  engine::World* world = ConnectedWorld();
  return world ? world->prefs().GetInt(key) : 0;
}

int GameManager::CurrentSniperGun() const { return ReadInt(keys::kCurrentSniperGun); }
int GameManager::CurrentAssaultGun() const { return ReadInt(keys::kCurrentAssaultGun); }
int GameManager::CurrentOutfit() const { return ReadInt(keys::kCurrentOutFit); }
int GameManager::CurrentGlasses() const { return ReadInt(keys::kCurrentGlass); }
int GameManager::GetCoins() const { return ReadInt(keys::kCoins); }

void GameManager::SetCoins(int coins) {
  engine::World* world = ConnectedWorld();
  if (!world) return;
  // Held to the integer range: past it the sum would wrap and turn a fortune into a debt.
  const std::int64_t balance = std::int64_t{coins} + world->prefs().GetInt(keys::kCoins);
  const std::int64_t held = std::clamp<std::int64_t>(balance, std::numeric_limits<int>::min(),
                                                     std::numeric_limits<int>::max());
  world->prefs().SetInt(keys::kCoins, static_cast<int>(held));
}

void GameManager::checkTimeSpan() {
  engine::World* world = ConnectedWorld();
  if (!world) return;
  engine::PreferenceStore& prefs = world->prefs();
  if (prefs.GetInt(keys::kPower) > kHighestEnergyToRefill) return;

  const engine::LocalDateTime now = world->clock().Now();
  if (prefs.GetInt(keys::kPoweAdded) == 0) RestartRefillPeriod(prefs, now);
  const std::string startText = prefs.GetString(keys::kLastEnergyFill);
  if (const std::optional<engine::LocalDateTime> start = engine::LocalDateTime::Parse(startText)) {
    lastEnergyFill = *start;
  } else {
    // Without a readable start the refill would never come; a new hour from now is the fair choice.
    engine::log::Error("GameManager: stored \"lastEnergyFill\" \"" + startText +
                       "\" is not a date and time; the energy refill period starts again now");
    RestartRefillPeriod(prefs, now);
  }

  if (now.SecondsSinceEpoch() - lastEnergyFill.SecondsSinceEpoch() > kRefillPeriodSeconds) {
    RefilPower = true;
    prefs.SetInt(keys::kPoweAdded, 0);
  }
}

void GameManager::RestartRefillPeriod(engine::PreferenceStore& prefs, const engine::LocalDateTime& now) {
  prefs.SetInt(keys::kPoweAdded, 1);
  prefs.SetString(keys::kLastEnergyFill, now.ToText());
  lastEnergyFill = now;
}

}  // namespace game
