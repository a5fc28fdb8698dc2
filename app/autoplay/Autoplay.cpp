#include "app/autoplay/Autoplay.h"

#include <ostream>

#include "engine/core/World.h"
#include "engine/platform/Log.h"

namespace app {
namespace {

constexpr std::string_view kResultPanel = "Mission/HUD/ResultPanel/";
// A person reads the result panel before pressing on.
constexpr double kResultPause = 1.5;
// Play presses that leave the bot on the boards before it stops trying.
constexpr int kRefusedPlays = 3;
// Game seconds after that in which the next scene must have come.
constexpr double kPressAnswer = 10;
}  // namespace

Autoplay::Autoplay(engine::World& world, AutoplaySetup setup, std::ostream& progress)
    : world_(world),
      setup_(std::move(setup)),
      progress_(progress),
      missionPilot_(world, setup_.seed),
      menuPilot_(world, "Autoplay"),
      watch_(world),
      hands_(world) {
  if (!setup_.reportFile) return;
  report_.open(*setup_.reportFile, std::ios::trunc);
  if (!report_) {
    engine::log::Error("autoplay: cannot write the report file " + setup_.reportFile->string());
    reportWritten_ = false;
  }
}

void Autoplay::BeforeFrame(double seconds) {
  if (finished_ || hands_.SitThroughAd()) return;
  if (watch_.missionOver()) return AfterTheResult(seconds);
  if (watch_.inMission()) return missionPilot_.Step(seconds);
  menuPilot_.Step(seconds);
  if (menuPilot_.refusedPlays() >= kRefusedPlays) {
    progress_ << "autoplay: the level on the boards does not start; stopping" << std::endl;
    finished_ = true;
  }
}

// A person reads the panel, presses on, and the next scene comes; a restart of a level the build
// does not list, say, would leave the bot on the panel for good.
void Autoplay::AfterTheResult(double seconds) {
  sinceResult_ += seconds;
  if (pendingResult_ && sinceResult_ >= kResultPause) PressOn(*pendingResult_);
  if (sinceResult_ < kResultPause + kPressAnswer) return;
  progress_ << "autoplay: the result panel led nowhere in " << world_.activeSceneName() << "; stopping" << std::endl;
  finished_ = true;
}

void Autoplay::AfterFrame(double wallSeconds) {
  if (finished_) return;
  const bool wasInMission = watch_.inMission();
  if (std::optional<MissionRecord> record = watch_.AfterFrame(wallSeconds)) {
    Record(*record);
    missionPilot_.LetGo();
    pendingResult_ = *record;
    sinceResult_ = 0;
    if (setup_.singleMission) finished_ = true;
    if (record->result == "won") NoteWin(record->scene);
    if (record->result == "lost" && ++losses_[record->scene] >= kTriesPerLevel) {
      progress_ << "autoplay: giving up on " << record->scene << " after " << kTriesPerLevel << " losses" << std::endl;
      finished_ = true;
    }
  }
  if (!wasInMission && watch_.inMission()) menuPilot_.ForgetRefusedPlays();
}

// The bot plays the first level not yet won, so winning the level it won last means the campaign
// has nothing further; pressing on would replay it for good.
void Autoplay::NoteWin(const std::string& scene) {
  const bool again = scene == lastWon_;
  lastWon_ = scene;
  if (!again || setup_.singleMission) return;
  progress_ << "autoplay: the campaign is complete; stopping" << std::endl;
  finished_ = true;
}

void Autoplay::Record(const MissionRecord& record) {
  records_.push_back(record);
  progress_ << ProgressLine(static_cast<int>(records_.size()), record) << std::endl;
  if (!report_.is_open() || !reportWritten_) return;
  report_ << ToJsonLine(record) << '\n' << std::flush;
  if (!report_) {
    engine::log::Error("autoplay: cannot write the report file " + setup_.reportFile->string());
    reportWritten_ = false;
  }
}

void Autoplay::PressOn(const MissionRecord& record) {
  const std::string panel(kResultPanel);
  if (record.result == "won") {
    if (hands_.Click(panel + "NextBtn") || hands_.Click(panel + "HomeBtn")) pendingResult_.reset();
    return;
  }
  if (hands_.Click(panel + "Restart")) pendingResult_.reset();
}

}  // namespace app
