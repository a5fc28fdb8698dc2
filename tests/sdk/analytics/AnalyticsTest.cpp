/*
 * Runs the analytics SDK against a temporary folder, a manual clock and a simulated device, then
 * reads back the event file it writes. Dependency checks run on a worker, which publishes
 * readiness itself, while callbacks wait for DispatchPending on the test thread. That is why tests
 * that only log events wait for the worker without dispatching. Events are accepted only once a
 * check has found the device available, and each accepted one becomes a line of JSON. The
 * remaining tests cover refused names and values, missing or unwritable storage, and destruction
 * with work pending.
 */
#include "tests/support/TempFolder.h"
#include "sdk/analytics/Analytics.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/Log.h"
#include "engine/platform/ManualClock.h"

namespace sdk {
namespace {

using namespace std::chrono_literals;

using testsupport::TempFolder;

// A file that does not exist gives an empty list, so a test can use this to show that nothing was
// written.
std::vector<std::string> ReadLines(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::vector<nlohmann::json> ReadEvents(const std::filesystem::path& file) {
  std::vector<nlohmann::json> events;
  // Parsing throws on a broken line, so reading the events also checks that each line is complete
  // JSON by itself.
  for (const std::string& line : ReadLines(file)) events.push_back(nlohmann::json::parse(line));
  return events;
}

// Describes a device by its status before and after a fix. By default a fix succeeds, and the
// steps take no time.
AnalyticsSettings Device(DependencyStatus status, DependencyStatus afterFix = DependencyStatus::Available) {
  AnalyticsSettings settings;
  settings.status = status;
  settings.statusAfterFix = afterFix;
  settings.stepDelay = 0ms;
  return settings;
}

// What a dependency callback saw; written only by the callback, on the test thread.
struct CheckResult {
  int calls = 0;
  // Empty until a callback has run, so a callback that never came cannot pass for a status.
  std::optional<DependencyStatus> status;
  std::thread::id thread;
};

class AnalyticsTest : public testing::Test {
 protected:
  // Every instance made in a test shares the folder and the clock, so a second one finds the event
  // file the first one left.
  std::unique_ptr<Analytics> Make(const AnalyticsSettings& settings) {
    return std::make_unique<Analytics>(folder_.path(), clock_, settings);
  }
  auto Recorder() {
    // The callback writes into the fixture, which outlives the instances the tests create as
    // locals.
    return [this](DependencyStatus status) {
      ++result_.calls;
      result_.status = status;
      result_.thread = std::this_thread::get_id();
    };
  }
  static void Settle(Analytics& analytics) {
    // Waiting first lets the worker queue its callback; the dispatch then has something to run on
    // this thread.
    analytics.WaitUntilIdle();
    analytics.DispatchPending();
  }
  std::filesystem::path EventFile() const { return folder_.path() / "analytics.jsonl"; }

  engine::LogCapture log_;
  TempFolder folder_;
  // Time moves only when a test advances it, so the timestamps in the file can be compared
  // exactly.
  engine::ManualClock clock_{engine::LocalDateTime{2024, 5, 17, 9, 30, 0}};
  CheckResult result_;
};

// --- Readiness ----------------------------------------------------------------------------------

struct ReadinessCase {
  const char* name;
  DependencyStatus status;
  DependencyStatus afterFix;
  DependencyStatus expected;
  // How many fixes must have been attempted by the end of the check.
  int fixes;
};
void PrintTo(const ReadinessCase& readinessCase, std::ostream* out) { *out << readinessCase.name; }

// The statuses are chosen to expose a wrong path. The first case would report Missing if a
// needless fix were run. The last starts as Missing and ends as PermissionDenied, so reporting the
// status from before the fix would fail.
const ReadinessCase kReadinessCases[] = {
    {"AvailableAtOnceNeedsNoFix", DependencyStatus::Available, DependencyStatus::Missing,
     DependencyStatus::Available, 0},
    {"FixedByTheFix", DependencyStatus::UpdateRequired, DependencyStatus::Available,
     DependencyStatus::Available, 1},
    {"StillBrokenAfterTheFix", DependencyStatus::Missing, DependencyStatus::PermissionDenied,
     DependencyStatus::PermissionDenied, 1},
};

class AnalyticsReadinessTest : public AnalyticsTest, public testing::WithParamInterface<ReadinessCase> {};

TEST_P(AnalyticsReadinessTest, CheckAndFixReportsTheFinalStatusOnTheFrameThread) {
  const ReadinessCase& c = GetParam();
  auto analytics = Make(Device(c.status, c.afterFix));
  EXPECT_FALSE(analytics->ready());
  analytics->CheckAndFixDependenciesAsync(Recorder());
  analytics->WaitUntilIdle();
  EXPECT_EQ(result_.calls, 0) << "the check finished on the worker but must wait for the frame thread";
  // Readiness is published by the worker, before the callback is handed over.
  EXPECT_EQ(analytics->ready(), c.expected == DependencyStatus::Available);

  analytics->DispatchPending();
  ASSERT_EQ(result_.calls, 1);
  EXPECT_EQ(result_.status, c.expected);
  EXPECT_EQ(result_.thread, std::this_thread::get_id());
  EXPECT_EQ(analytics->fixAttempts(), c.fixes);
  EXPECT_EQ(analytics->ready(), c.expected == DependencyStatus::Available);
}

INSTANTIATE_TEST_SUITE_P(Cases, AnalyticsReadinessTest, testing::ValuesIn(kReadinessCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AnalyticsTest, SeparateCheckFixAndCheckReachTheSameResult) {
  // The fix turns Updating into Available, but the test must check again to learn that.
  auto analytics = Make(Device(DependencyStatus::Updating));
  analytics->CheckDependenciesAsync(Recorder());
  Settle(*analytics);
  EXPECT_EQ(result_.status, DependencyStatus::Updating);
  EXPECT_FALSE(analytics->ready());

  bool fixed = false;
  analytics->FixDependenciesAsync([&] { fixed = true; });
  // The fix has finished on the worker here, but its callback still waits for the dispatch.
  analytics->WaitUntilIdle();
  EXPECT_FALSE(fixed);
  EXPECT_FALSE(analytics->ready()) << "only a check makes the SDK ready";
  analytics->DispatchPending();
  EXPECT_TRUE(fixed);

  analytics->CheckDependenciesAsync(Recorder());
  Settle(*analytics);
  EXPECT_EQ(result_.calls, 2);
  EXPECT_EQ(result_.status, DependencyStatus::Available);
  EXPECT_TRUE(analytics->ready());
  // The two checks around it do not count as attempts.
  EXPECT_EQ(analytics->fixAttempts(), 1);
}

// --- Events -------------------------------------------------------------------------------------

TEST_F(AnalyticsTest, EventsBeforeReadinessAreDroppedAndLaterOnesWritten) {
  AnalyticsSettings settings = Device(DependencyStatus::Available);
  // The hour keeps the check pending while the events below are logged, so they meet an SDK that
  // is not ready. Nothing waits for this instance, and it is destroyed before the next one is
  // made.
  settings.stepDelay = 1h;
  auto slow = Make(settings);
  slow->CheckAndFixDependenciesAsync(Recorder());
  EXPECT_FALSE(slow->LogEvent("af_inters"));
  EXPECT_FALSE(slow->LogEvent("level_end", "level", std::int64_t{3}));
  EXPECT_FALSE(std::filesystem::exists(EventFile()));
  EXPECT_TRUE(log_.Lines().empty()) << "events before readiness are dropped silently";
  slow.reset();  // drops the hour-long check

  auto analytics = Make(Device(DependencyStatus::Available));
  analytics->CheckAndFixDependenciesAsync(Recorder());
  // Readiness comes from the worker, so logging can start without a dispatch; the recorder's
  // callback stays queued.
  analytics->WaitUntilIdle();
  EXPECT_TRUE(analytics->LogEvent("af_inters"));
  // 61 seconds take the clock from 09:30:00 to 09:31:01, the time expected in the second event.
  clock_.Advance(61);
  EXPECT_TRUE(analytics->LogEvent("Ch_2_Lvl_4", "stars", std::int64_t{3}));
  EXPECT_TRUE(analytics->LogEvent("shop", "price", 2.5));
  EXPECT_TRUE(analytics->LogEvent("shop", "item", std::string("medkit")));

  const auto events = ReadEvents(EventFile());
  ASSERT_EQ(events.size(), 4u);
  // Both sides are compared as parsed JSON, so key order and spacing in the file do not matter.
  EXPECT_EQ(events[0], nlohmann::json::parse(
                           R"({"event":"af_inters","time":"2024-05-17 09:30:00","parameters":{}})"));
  EXPECT_EQ(events[1], nlohmann::json::parse(
                           R"({"event":"Ch_2_Lvl_4","time":"2024-05-17 09:31:01","parameters":{"stars":3}})"));
  EXPECT_EQ(events[2]["parameters"]["price"], 2.5);
  EXPECT_EQ(events[3]["parameters"]["item"], "medkit");
}

TEST_F(AnalyticsTest, EachEventIsOnDiskAsSoonAsItIsLogged) {
  auto analytics = Make(Device(DependencyStatus::Available));
  // The callback is optional: a check without one still makes the SDK ready.
  analytics->CheckDependenciesAsync(nullptr);
  analytics->WaitUntilIdle();
  for (int i = 1; i <= 3; ++i) {
    ASSERT_TRUE(analytics->LogEvent("tick", "n", std::int64_t{i}));
    // The file is read while the SDK is still alive, so a line left in a buffer until destruction
    // would be missing. After event i there must be exactly i lines, the last with n equal to i.
    const auto lines = ReadLines(EventFile());
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(i));
    EXPECT_EQ(nlohmann::json::parse(lines.back())["parameters"]["n"], i);
  }
}

TEST_F(AnalyticsTest, EventsAppendToAnEarlierRunsFile) {
  // Each pass destroys its instance at the end, so the second one starts with a file that already
  // holds a line. Truncating it would lose "first_run".
  for (const char* name : {"first_run", "second_run"}) {
    auto analytics = Make(Device(DependencyStatus::Available));
    analytics->CheckDependenciesAsync(nullptr);
    analytics->WaitUntilIdle();
    EXPECT_TRUE(analytics->LogEvent(name));
  }
  const auto events = ReadEvents(EventFile());
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0]["event"], "first_run");
  EXPECT_EQ(events[1]["event"], "second_run");
}

struct BadEventCase {
  const char* name;
  std::string event;
  std::string parameter;  // empty: the event goes without one
  Analytics::ParameterValue value;
  // Part of the log line that the refusal must write exactly once.
  const char* logged;
};
void PrintTo(const BadEventCase& badCase, std::ostream* out) { *out << badCase.name; }

// Forty-one characters is one past the limit; the forty that still pass are tested further down.
// JSON has no way to write NaN or infinity, hence the refusal of numbers that are not finite.
const BadEventCase kBadEvents[] = {
    {"EmptyName", "", "", std::int64_t{0}, "a name is 1 to 40"},
    {"StartsWithADigit", "1st_level", "", std::int64_t{0}, "a name is 1 to 40"},
    {"HasASpace", "level end", "", std::int64_t{0}, "a name is 1 to 40"},
    {"FortyOneCharacters", std::string(41, 'a'), "", std::int64_t{0}, "a name is 1 to 40"},
    {"BadParameterName", "level_end", "the-level", std::int64_t{0}, "parameter name"},
    {"NaN", "level_end", "score", std::numeric_limits<double>::quiet_NaN(), "not a finite number"},
    {"Infinity", "level_end", "score", std::numeric_limits<double>::infinity(), "not a finite number"},
};

class AnalyticsBadEventTest : public AnalyticsTest, public testing::WithParamInterface<BadEventCase> {};

TEST_P(AnalyticsBadEventTest, IsRefusedWithALogLineAndNotWritten) {
  const BadEventCase& c = GetParam();
  auto analytics = Make(Device(DependencyStatus::Available));
  analytics->CheckDependenciesAsync(nullptr);
  analytics->WaitUntilIdle();
  // An empty parameter selects the call without one; passing it on would test an empty parameter
  // name instead.
  const bool written = c.parameter.empty() ? analytics->LogEvent(c.event)
                                           : analytics->LogEvent(c.event, c.parameter, c.value);
  EXPECT_FALSE(written);
  EXPECT_EQ(log_.Count(c.logged), 1);
  EXPECT_TRUE(ReadLines(EventFile()).empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, AnalyticsBadEventTest, testing::ValuesIn(kBadEvents),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AnalyticsTest, FortyCharacterNamesAndInvalidUtf8ValuesAreWritten) {
  auto analytics = Make(Device(DependencyStatus::Available));
  analytics->CheckDependenciesAsync(nullptr);
  analytics->WaitUntilIdle();
  // One letter and 39 underscores make 40 characters, the longest name accepted.
  const std::string longest = "e" + std::string(39, '_');
  // The bytes C3 A9 are a valid two-byte character, while FF cannot occur in UTF-8. The expected
  // text keeps the first and has the replacement character, EF BF BD, in place of the second.
  EXPECT_TRUE(analytics->LogEvent(longest, "name", std::string("Ren\xC3\xA9\xFF")));
  const auto events = ReadEvents(EventFile());
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0]["event"], longest);
  EXPECT_EQ(events[0]["parameters"]["name"], "Ren\xC3\xA9\xEF\xBF\xBD");
}

TEST_F(AnalyticsTest, WithoutADataFolderEventsAreDropped) {
  Analytics analytics({}, clock_, Device(DependencyStatus::Available));
  // The missing folder is reported on construction, before any event. The check that follows
  // succeeds, so the refused event is due to the folder and not to readiness.
  EXPECT_EQ(log_.Count("no data folder"), 1);
  analytics.CheckDependenciesAsync(nullptr);
  analytics.WaitUntilIdle();
  EXPECT_FALSE(analytics.LogEvent("af_inters"));
  EXPECT_TRUE(analytics.eventFile().empty());
}

TEST_F(AnalyticsTest, AnUnwritableFileIsReportedOnceAndEventsDropped) {
  std::filesystem::create_directory(EventFile());  // a folder where the file should be
  auto analytics = Make(Device(DependencyStatus::Available));
  analytics->CheckDependenciesAsync(nullptr);
  analytics->WaitUntilIdle();
  EXPECT_FALSE(analytics->LogEvent("af_inters"));
  // The second failure also drops its event but adds no log line, so a game that keeps logging
  // does not flood the log.
  EXPECT_FALSE(analytics->LogEvent("af_reward"));
  EXPECT_EQ(log_.Count("cannot write"), 1);
}

TEST_F(AnalyticsTest, DestroyingTheSdkDropsAPendingCallback) {
  AnalyticsSettings settings = Device(DependencyStatus::Available);
  settings.stepDelay = 1h;
  auto analytics = Make(settings);
  analytics->CheckAndFixDependenciesAsync(Recorder());
  // The check is still an hour away, so there is nothing to hand over yet. Destroying the SDK must
  // then discard the callback rather than run it.
  analytics->DispatchPending();
  analytics.reset();
  EXPECT_EQ(result_.calls, 0);
}

}  // namespace
}  // namespace sdk
