#pragma once

#include <memory>
#include <string_view>

#include "engine/platform/LocalDateTime.h"

namespace engine {
class PreferenceStore;
class World;
}  // namespace engine

namespace game {
namespace testing {
class FreshGameManager;
}  // namespace testing

// The one progress object of the process. It carries the in-memory values of the running process
// and mission from scene to scene (the chosen level, the kill counts, the play-time score, the
// outcome flags), reads the coin balance and the chosen gun, outfit and glasses from the
// preference store each time it is asked, and keeps the energy refill clock.
//
// It is a plain object, not a component: `Instance` makes it on first use and it lives until the
// process ends. The stored values live in a world's preference store and the refill clock reads
// that world's wall clock, so the owner of the world (the app, right after making it) connects the
// world once with `Connect`. Until a world is connected, or once the connected world has ended,
// store reads give 0 and writes and the refill check do nothing; the first such call logs a line.
class GameManager {
 public:
  // The progress object, made on first use.
  static GameManager& Instance();
  // Backs the progress object with `world`'s store and clock until that world ends or another
  // world is connected. Connecting the connected world again changes nothing.
  static void Connect(engine::World& world);

  GameManager(const GameManager&) = delete;
  GameManager& operator=(const GameManager&) = delete;

  int CurrentSniperGun() const;
  int CurrentAssaultGun() const;
  int CurrentOutfit() const;
  int CurrentGlasses() const;
  int GetCoins() const;
  // Adds `coins`, a signed change (rewards pass the amount, shops the negated price), to the
  // stored balance without any check; callers that spend test the balance first.
  void SetCoins(int coins);
  // The energy refill clock, run by the main menu every frame while energy is below 10: the first
  // such frame starts a refill period, and the first frame more than an hour after its start
  // marks a refill as due (`RefilPower`).
  void checkTimeSpan();

  // Chosen campaign level as an index 0 to 4.
  int CurrentLevelNumber = 0;
  // The level index the level board highlights after the next-level step.
  int DummyCurrentLevelNumber = 0;
  // A mission is being played: its timer and score run.
  bool IsGameStarted = false;
  // Kills and head-shot kills of the running mission.
  int TotalEnemyKilled = 0;
  int HeadShot = 0;
  // Lowered by the menu's energy-deduct operation; the stored energy is "Power".
  float power = 0.8f;
  // Campaign progress fraction, shown by the menu.
  float Progress = 0;
  // Chosen weapon class for the next mission: true the assault rifle, false the sniper rifle.
  bool AssaultRifel = true;
  // Outcome of the running mission.
  bool Failed = false;
  bool Completed = false;
  // Play time in seconds, over every mission of the process: it is never reset.
  float score = 0;
  // Best total score of the process.
  int highScore = 0;
  // Kill target of the running campaign level.
  int TotalEnemiesToBeKilled = 0;
  // Cleared when the bullet camera's flight ends.
  bool Fired = false;
  // The boss has begun to flee.
  bool BossFlee = false;
  // Start of the running energy refill period, as last read from the store.
  engine::LocalDateTime lastEnergyFill;
  // An energy refill is due.
  bool RefilPower = false;
  // This process's share of the stored lifetime counters.
  int enemyCountAchivement = 0;
  int headshotCountAchivement = 0;
  int HealthCountAchivement = 0;
  int GrenadeCountAchivement = 0;

 private:
  // Tests start each case from a new object, as a new process would.
  friend class testing::FreshGameManager;
  class WorldLink;

  GameManager() = default;
  // The connected world, or null after reporting that there is none.
  static engine::World* ConnectedWorld();
  static int ReadInt(std::string_view key);
  void RestartRefillPeriod(engine::PreferenceStore& prefs, const engine::LocalDateTime& now);

  static inline std::unique_ptr<GameManager> instance;
  static inline engine::World* connectedWorld_ = nullptr;
  // A game that forgot to connect would otherwise log on every frame of the menu.
  static inline bool reportedUnconnected_ = false;
};

}  // namespace game
