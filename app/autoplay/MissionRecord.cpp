/*
 * Turns a finished mission record into text: a JSON object for the report and a short sentence for
 * a person watching the run.
 */
#include "app/autoplay/MissionRecord.h"

#include <nlohmann/json.hpp>

#include <cstdio>

namespace app {

std::string ToJsonLine(const MissionRecord& record) {
  // An ordered_json keeps the keys in the order written here, where a plain json object would sort
  // them by name.
  const nlohmann::ordered_json line = {{"scene", record.scene},           {"mode", record.mode},
                                       {"result", record.result},         {"missionTime", record.missionSeconds},
                                       {"kills", record.kills},           {"headShots", record.headShots},
                                       {"shotsFired", record.shotsFired}, {"shotsHit", record.shotsHit},
                                       {"healthLeft", record.healthLeft}, {"coinsPaid", record.coinsPaid},
                                       {"energyPaid", record.energyPaid}, {"stars", record.stars},
                                       {"frames", record.frames},         {"wallTime", record.wallSeconds}};
  // With no indent argument dump stays on one line, and a newline inside a string comes out
  // escaped.
  return line.dump();
}

std::string ProgressLine(int number, const MissionRecord& record) {
  char line[256];
  // snprintf cuts the text at 255 characters plus the terminator, so a long scene name shortens
  // the line instead of overrunning the buffer.
  std::snprintf(line, sizeof line, "mission %d: %s (%s) %s in %.1f s, %d kills, %d head-shots, %d/%d hits, health %.0f",
                number, record.scene.c_str(), record.mode.c_str(), record.result.c_str(), record.missionSeconds,
                record.kills, record.headShots, record.shotsHit, record.shotsFired, record.healthLeft);
  return line;
}

}  // namespace app
