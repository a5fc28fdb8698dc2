#pragma once

#include <cstdint>
#include <string>

namespace app {

// What one mission came to, as the autoplay report writes it.
struct MissionRecord {
  std::string scene;
  std::string mode;    // "campaign" or "endless"
  std::string result;  // "won" or "lost"
  double missionSeconds = 0;
  int kills = 0;
  int headShots = 0;
  int shotsFired = 0;
  int shotsHit = 0;
  float healthLeft = 0;
  // What the stored coins and energy gained since the previous mission ended (or the run began):
  // the rewards paid, less a level's energy cost.
  int coinsPaid = 0;
  int energyPaid = 0;
  int stars = 0;
  std::int64_t frames = 0;
  double wallSeconds = 0;
};

// The record as one JSON line, without the line's end.
std::string ToJsonLine(const MissionRecord& record);
// The short line a person reads as the run goes on.
std::string ProgressLine(int number, const MissionRecord& record);

}  // namespace app
