/*
 * Appends events to a file as one JSON object per line, once a dependency check has found the
 * device available. Checks and fixes run as delayed jobs on worker_, and their results come back
 * through reports_. A fix does not itself update ready_; the next check does. LogEvent validates
 * names and values before anything is written, and after a failed write later events are refused.
 */
#include "sdk/analytics/Analytics.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <utility>

#include "engine/platform/Log.h"

namespace sdk {
namespace {

constexpr std::size_t kMaxNameLength = 40;

// Compares ASCII ranges directly: std::isalpha depends on the locale and is undefined for negative
// char values.
bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Names stay plain so that any reader of the event file can use them as identifiers.
bool IsValidName(std::string_view name) {
  // The emptiness test must come first, since front() on an empty view is undefined. "level_1"
  // passes; "1st" and "a-b" do not.
  if (name.empty() || name.size() > kMaxNameLength || !IsLetter(name.front())) return false;
  for (char c : name) {
    if (!IsLetter(c) && !IsDigit(c) && c != '_') return false;
  }
  return true;
}

// Uses the replace handler because the default one throws on invalid UTF-8, which would turn a log
// message into an exception.
std::string Quoted(std::string_view text) {
  // The text may be anything the caller passed; the log shows it as JSON shows strings.
  return nlohmann::json(std::string(text)).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace

Analytics::Analytics(const std::filesystem::path& dataFolder, const engine::WallClock& clock,
                     AnalyticsSettings settings)
    : clock_(clock), settings_(settings), deviceStatus_(settings.status) {
  if (dataFolder.empty()) {
    // eventFile_ stays empty, which Append takes as a refusal; dependency checks still work.
    engine::log::Error("analytics: no data folder, events will not be recorded");
  } else {
    eventFile_ = dataFolder / kEventFileName;
  }
}

Analytics::~Analytics() = default;

// Called from worker jobs, which run one at a time, so deviceStatus_ is read and changed without a
// lock. A later check that finds the device unavailable clears ready_ again.
DependencyStatus Analytics::RunCheck() {
  const DependencyStatus found = deviceStatus_;
  ready_.store(found == DependencyStatus::Available, std::memory_order_release);
  return found;
}

void Analytics::RunFix() {
  fixAttempts_.fetch_add(1, std::memory_order_relaxed);
  // An available device is left as it is, so statusAfterFix cannot make it worse; the attempt is
  // counted all the same.
  if (deviceStatus_ != DependencyStatus::Available) deviceStatus_ = settings_.statusAfterFix;
}

void Analytics::CheckDependenciesAsync(std::function<void(DependencyStatus)> done) {
  worker_.Post(settings_.stepDelay, [this, done = std::move(done)] {
    const DependencyStatus status = RunCheck();
    reports_.Post([done, status] {
      if (done) done(status);
    });
  });
}

void Analytics::FixDependenciesAsync(std::function<void()> done) {
  worker_.Post(settings_.stepDelay, [this, done = std::move(done)] {
    RunFix();
    reports_.Post([done] {
      if (done) done();
    });
  });
}

// An available device is reported after one step. Otherwise check, fix and second check take a
// step each: with a stepDelay of 100 ms, at least 300 ms in all.
void Analytics::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) {
  worker_.Post(settings_.stepDelay, [this, done = std::move(done)] {
    const DependencyStatus status = RunCheck();
    if (status != DependencyStatus::Available) {
      FixThenCheck(done);
      return;
    }
    reports_.Post([done, status] {
      if (done) done(status);
    });
  });
}

void Analytics::FixThenCheck(std::function<void(DependencyStatus)> done) {
  worker_.Post(settings_.stepDelay, [this, done = std::move(done)] {
    RunFix();
    // A plain check, not another check-and-fix: the fix is tried once and whatever status follows
    // is reported, so this cannot loop.
    CheckDependenciesAsync(done);
  });
}

// A null `value` means the event has no parameter, and `parameterName` is then not looked at.
bool Analytics::Accepts(std::string_view name, std::string_view parameterName,
                        const ParameterValue* value) const {
  if (!IsValidName(name)) {
    engine::log::Error("analytics: event " + Quoted(name) +
                       " dropped: a name is 1 to 40 letters, digits or underscores, starting with a letter");
    return false;
  }
  if (value && !IsValidName(parameterName)) {
    engine::log::Error("analytics: event " + Quoted(name) + " dropped: parameter name " + Quoted(parameterName) +
                       " is not 1 to 40 letters, digits or underscores, starting with a letter");
    return false;
  }
  // get_if gives null for the other alternatives, so only doubles are tested. JSON has no notation
  // for NaN or infinity.
  const double* number = value ? std::get_if<double>(value) : nullptr;
  if (number && !std::isfinite(*number)) {
    engine::log::Error("analytics: event " + Quoted(name) + " dropped: parameter " + Quoted(parameterName) +
                       " is not a finite number");
    return false;
  }
  return true;
}

bool Analytics::LogEvent(std::string_view name) {
  if (!ready() || !Accepts(name, {}, nullptr)) return false;
  nlohmann::ordered_json event{{"event", std::string(name)}, {"time", clock_.Now().ToText()}};
  event["parameters"] = nlohmann::ordered_json::object();
  return Append(event.dump());
}

bool Analytics::LogEvent(std::string_view name, std::string_view parameterName, const ParameterValue& value) {
  if (!ready() || !Accepts(name, parameterName, &value)) return false;
  nlohmann::ordered_json event{{"event", std::string(name)}, {"time", clock_.Now().ToText()}};
  nlohmann::ordered_json& parameters = event["parameters"];
  // Visiting stores the value under its held type, so a number is written as a JSON number and not
  // as text.
  std::visit([&](const auto& held) { parameters[std::string(parameterName)] = held; }, value);
  // A string parameter may hold any bytes; invalid UTF-8 is written as U+FFFD instead of failing.
  return Append(event.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

bool Analytics::Append(const std::string& line) {
  if (eventFile_.empty() || fileBroken_) return false;
  // Opened at the first accepted event. Append mode keeps what earlier runs wrote, and binary mode
  // keeps '\n' a single byte on every platform.
  if (!file_.is_open()) file_.open(eventFile_, std::ios::app | std::ios::binary);
  // Flushed per event: a crash or a killed process loses none that were accepted.
  if (file_.is_open()) file_ << line << '\n' << std::flush;
  // Tested after the flush, because a buffered write may not show its error sooner. Failing to
  // open ends here as well, and fileBroken_ keeps later events from logging the error again.
  if (!file_.is_open() || !file_) {
    engine::log::Error("analytics: cannot write " + eventFile_.string() + ", events are no longer recorded");
    fileBroken_ = true;
    return false;
  }
  return true;
}

}  // namespace sdk
