#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iosfwd>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/autoplay/MenuPilot.h"
#include "app/autoplay/MissionPilot.h"
#include "app/autoplay/MissionRecord.h"
#include "app/autoplay/MissionWatch.h"

namespace engine {
class World;
}  // namespace engine

namespace app {

// How an autoplay run was set up.
struct AutoplaySetup {
  std::uint64_t seed = 0;
  // One mission only (the run began in a level): the bot stops at its result.
  bool singleMission = false;
  // Where the JSON lines go; none writes no file.
  std::optional<std::filesystem::path> reportFile;
};

// The bot that plays the game through its own controls: the menu pilot in the menus, the mission
// pilot in a mission, the watch keeping the score of each mission. After a mission it presses on
// as a player would: the next level after a win, a restart after a loss, and it gives up on a
// level it has lost three times, and stops when the boards offer again the level it has just won
// (the campaign is done). Driven by the run's frame loop: BeforeFrame, the frame, AfterFrame.
class Autoplay {
 public:
  static constexpr int kTriesPerLevel = 3;

  Autoplay(engine::World& world, AutoplaySetup setup, std::ostream& progress);

  void BeforeFrame(double seconds);
  // `wallSeconds` since the run began.
  void AfterFrame(double wallSeconds);
  // The bot has nothing more to play (its one mission ended, or it gave up on a level).
  bool finished() const { return finished_; }
  const std::vector<MissionRecord>& records() const { return records_; }
  // False once the report file could not be written (said once on the log).
  bool reportWritten() const { return reportWritten_; }

 private:
  void Record(const MissionRecord& record);
  void PressOn(const MissionRecord& record);
  void NoteWin(const std::string& scene);
  void AfterTheResult(double seconds);

  engine::World& world_;
  AutoplaySetup setup_;
  std::ostream& progress_;
  MissionPilot missionPilot_;
  MenuPilot menuPilot_;
  MissionWatch watch_;
  BotHands hands_;
  std::ofstream report_;
  bool reportWritten_ = true;
  std::vector<MissionRecord> records_;
  std::map<std::string, int> losses_;
  std::string lastWon_;
  // After a result the bot waits for the panel's buttons before it presses on.
  std::optional<MissionRecord> pendingResult_;
  double sinceResult_ = 0;
  bool finished_ = false;
};

}  // namespace app
