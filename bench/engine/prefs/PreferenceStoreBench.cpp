/*
 * Measures reads and writes of a PreferenceStore kept in a real file. Each benchmark builds its
 * own BenchStore, which fills and saves the keys before the timed loop starts. The changed-value
 * writes go through TimeEachWrite, which clocks every call and hands the samples to
 * ReportLatencies for the percentile counters. The unchanged writes and the reads are too plain a
 * loop for that and report only the library's mean.
 */
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/prefs/PreferenceStore.h"

namespace engine {
namespace {

// A store on a real file in a fresh folder under the temp directory, holding a game's worth of
// keys, so that writes go through the same tree depth as in play.
class BenchStore {
 public:
  BenchStore() {
    std::string pattern = (std::filesystem::temp_directory_path() / "redoubt-bench-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so pattern holds the real folder name only after
    // the call succeeds.
    if (mkdtemp(pattern.data())) folder_ = pattern;
    store_ = PreferenceStore::Open(folder_ / "prefs.db");
    for (int i = 0; i < 64; ++i) {
      store_->SetInt("Level" + std::to_string(i) + "Stars", i % 4);
      store_->SetString("Weapon" + std::to_string(i), "unlocked");
    }
    // Both keys exist before timing, so the timed writes update a key and never add one.
    store_->SetInt("Coins", 0);
    store_->SetString("PlayerName", "Soldier");
    store_->Save();
  }
  ~BenchStore() {
    // The store must go before its folder: left to member destruction, it would outlive the files
    // removed below.
    store_.reset();
    std::error_code ignored;
    if (!folder_.empty()) std::filesystem::remove_all(folder_, ignored);
  }
  PreferenceStore& operator*() { return *store_; }
  PreferenceStore* operator->() { return store_.get(); }

 private:
  std::filesystem::path folder_;
  std::unique_ptr<PreferenceStore> store_;
};

// The mean that Google Benchmark reports hides the tail, and the tail is what costs a frame.
void ReportLatencies(benchmark::State& state, std::vector<double>& microseconds) {
  // With no samples, size() - 1 below would wrap around and back() would have no element.
  if (microseconds.empty()) return;
  std::sort(microseconds.begin(), microseconds.end());
  const auto at = [&](double fraction) {
    // The index is rounded down: of 1,000 samples, p99 is 0.99 * 999 = 989.01, so element 989.
    return microseconds[static_cast<std::size_t>(fraction * static_cast<double>(microseconds.size() - 1))];
  };
  state.counters["p50_us"] = at(0.50);
  state.counters["p99_us"] = at(0.99);
  state.counters["max_us"] = microseconds.back();
  state.counters["over_2ms"] = static_cast<double>(
      std::count_if(microseconds.begin(), microseconds.end(), [](double us) { return us > 2000.0; }));
}

template <class Write>
void TimeEachWrite(benchmark::State& state, Write write) {
  std::vector<double> microseconds;
  // Reserved up front so that growing the vector does not add copying to the loop's own time.
  microseconds.reserve(static_cast<std::size_t>(state.max_iterations));
  int value = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    // Values start at 1, so even the first write differs from the stored 0.
    write(++value);
    const auto end = std::chrono::steady_clock::now();
    microseconds.push_back(std::chrono::duration<double, std::micro>(end - start).count());
  }
  ReportLatencies(state, microseconds);
}

void BM_PreferenceStoreChangedIntWrite(benchmark::State& state) {
  BenchStore store;
  TimeEachWrite(state, [&](int value) { store->SetInt("Coins", value); });
}
BENCHMARK(BM_PreferenceStoreChangedIntWrite)->Unit(benchmark::kMicrosecond);

void BM_PreferenceStoreChangedStringWrite(benchmark::State& state) {
  BenchStore store;
  // Odd and even values alternate the two names, so no write repeats the one before it.
  TimeEachWrite(state, [&](int value) { store->SetString("PlayerName", value % 2 ? "Ada" : "Grace"); });
}
BENCHMARK(BM_PreferenceStoreChangedStringWrite)->Unit(benchmark::kMicrosecond);

void BM_PreferenceStoreUnchangedIntWrite(benchmark::State& state) {
  BenchStore store;
  // Stores the value beforehand, so that the first timed write is already an unchanged one.
  store->SetInt("Coins", 250);
  for (auto _ : state) store->SetInt("Coins", 250);
}
BENCHMARK(BM_PreferenceStoreUnchangedIntWrite);

void BM_PreferenceStoreUnchangedStringWrite(benchmark::State& state) {
  BenchStore store;
  for (auto _ : state) store->SetString("PlayerName", "Soldier");
}
BENCHMARK(BM_PreferenceStoreUnchangedStringWrite);

void BM_PreferenceStoreReadInt(benchmark::State& state) {
  BenchStore store;
  for (auto _ : state) benchmark::DoNotOptimize(store->GetInt("Level10Stars"));
}
BENCHMARK(BM_PreferenceStoreReadInt);

void BM_PreferenceStoreReadString(benchmark::State& state) {
  BenchStore store;
  for (auto _ : state) benchmark::DoNotOptimize(store->GetString("PlayerName"));
}
BENCHMARK(BM_PreferenceStoreReadString);

}  // namespace
}  // namespace engine
