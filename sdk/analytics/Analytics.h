#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <string_view>
#include <variant>

#include "engine/core/FrameSystem.h"
#include "engine/platform/WallClock.h"
#include "sdk/ads/DelayedWorker.h"
#include "sdk/ads/ReportQueue.h"
#include "sdk/analytics/AnalyticsSettings.h"
#include "sdk/analytics/DependencyStatus.h"

namespace sdk {

// The analytics SDK. It checks (and can fix) the device's dependencies on a worker thread and
// accepts events only once a check has found them available; readiness is one atomic flag, set
// by the worker before the check's callback is queued, so the frame thread may read it at any
// time. Callbacks are handed to the frame thread by DispatchPending (or BeginFrame once registered
// with the world). Accepted events are appended, one JSON object per line, to analytics.jsonl in
// the data folder and flushed at once; nothing leaves the device. Everything except ready() is
// called on the frame thread. A world it was added to must drop it (RemoveSystem) first.
class Analytics : public engine::FrameSystem {
 public:
  using ParameterValue = std::variant<std::int64_t, double, std::string>;

  static constexpr std::string_view kEventFileName = "analytics.jsonl";

  // `clock` stamps the events and must outlive the SDK. With an empty `dataFolder` (the player's
  // data kept in memory) every event is dropped, which is logged once here.
  Analytics(const std::filesystem::path& dataFolder, const engine::WallClock& clock,
            AnalyticsSettings settings = {});
  ~Analytics() override;
  Analytics(const Analytics&) = delete;
  Analytics& operator=(const Analytics&) = delete;

  // One check; the SDK is ready from the moment a check finds everything available.
  void CheckDependenciesAsync(std::function<void(DependencyStatus)> done);
  // Tries to repair what the last check found.
  void FixDependenciesAsync(std::function<void()> done);
  // A check; when it finds a problem, a fix and a second check, whose result is final.
  void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done);

  // Any thread.
  bool ready() const { return ready_.load(std::memory_order_acquire); }
  // How many fixes have run so far.
  int fixAttempts() const { return fixAttempts_.load(std::memory_order_relaxed); }

  // Records one event. False when it was dropped: before readiness (silently), or with a name
  // that is not 1 to 40 letters, digits and underscores starting with a letter, a parameter name
  // breaking the same rule, a non-finite number, or a file that cannot be written (each logged;
  // a file that failed once is not tried again), or without a data folder.
  bool LogEvent(std::string_view name);
  bool LogEvent(std::string_view name, std::string_view parameterName, const ParameterValue& value);

  // Empty when there is no data folder.
  const std::filesystem::path& eventFile() const { return eventFile_; }

  void DispatchPending() { reports_.Drain(); }
  void BeginFrame(engine::World&) override { DispatchPending(); }
  // Blocks until the worker is done with every step asked for. For tests and repeatable headless
  // runs only.
  void WaitUntilIdle() { worker_.WaitUntilIdle(); }

 private:
  // Worker thread only.
  DependencyStatus RunCheck();
  void RunFix();
  // Posts the second half of CheckAndFixDependenciesAsync: fix, check, report.
  void FixThenCheck(std::function<void(DependencyStatus)> done);

  bool Accepts(std::string_view name, std::string_view parameterName, const ParameterValue* value) const;
  bool Append(const std::string& line);

  const engine::WallClock& clock_;
  const AnalyticsSettings settings_;
  std::filesystem::path eventFile_;
  std::ofstream file_;
  bool fileBroken_ = false;
  // What the device's dependencies are now; read and written by the worker only.
  DependencyStatus deviceStatus_;
  std::atomic<bool> ready_{false};
  std::atomic<int> fixAttempts_{0};
  ReportQueue reports_;
  // Last: it is stopped first, so no job outlives what it uses.
  DelayedWorker worker_;
};

}  // namespace sdk
