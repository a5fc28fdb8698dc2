#pragma once

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "sdk/ads/FullScreenAd.h"
#include "sdk/ads/Reward.h"

namespace sdk {

// Writes every event of one ad as a line ("opened", "paid USD 2500", "failed 4 ...", "reward
// coins 10", "closed") and the thread each one arrived on, so tests compare whole sequences.
class AdEventRecorder {
 public:
  void Attach(FullScreenAd& ad) {
    ad.opened().Subscribe([this] { Add("opened"); });
    ad.closed().Subscribe([this] { Add("closed"); });
    ad.failedToShow().Subscribe(
        [this](const AdError& error) { Add("failed " + std::to_string(error.code) + " " + error.message); });
    ad.paid().Subscribe([this](const AdValue& value) {
      Add("paid " + value.currencyCode + " " + std::to_string(value.valueMicros));
    });
  }
  // A reward handler for RewardedAd::Show.
  auto RewardHandler() {
    return [this](const Reward& reward) { Add("reward " + reward.type + " " + std::to_string(reward.amount)); };
  }

  const std::vector<std::string>& lines() const { return lines_; }
  const std::vector<std::thread::id>& threads() const { return threads_; }

 private:
  void Add(std::string line) {
    lines_.push_back(std::move(line));
    threads_.push_back(std::this_thread::get_id());
  }

  std::vector<std::string> lines_;
  std::vector<std::thread::id> threads_;
};

}  // namespace sdk
