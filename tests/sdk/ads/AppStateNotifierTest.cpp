/*
 * Checks that app state changes are queued by Notify and reach subscribers only through the SDK's
 * DispatchPending, on the thread that calls it. The fixture subscribes one handler that records
 * each state with its thread, and the tests compare those records after dispatching.
 */
#include "sdk/ads/AppStateNotifier.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "engine/platform/Log.h"
#include "sdk/ads/MobileAds.h"

namespace sdk {
namespace {

class AppStateNotifierTest : public testing::Test {
 protected:
  AppStateNotifierTest() {
    // The SDK already exists here, because its member initializer runs before the constructor's
    // body.
    subscription_ = ads_->appStateNotifier().Subscribe([this](AppState state) {
      heard_.push_back(state);
      threads_.push_back(std::this_thread::get_id());
    });
  }

  std::shared_ptr<MobileAds> ads_ = MobileAds::Create();
  int subscription_ = 0;
  std::vector<AppState> heard_;
  std::vector<std::thread::id> threads_;
};

TEST_F(AppStateNotifierTest, ChangesReachSubscribersInOrderWhenDispatched) {
  ads_->appStateNotifier().Notify(AppState::Background);
  ads_->appStateNotifier().Notify(AppState::Foreground);
  EXPECT_TRUE(heard_.empty());
  ads_->DispatchPending();
  EXPECT_EQ(heard_, (std::vector<AppState>{AppState::Background, AppState::Foreground}));
}

TEST_F(AppStateNotifierTest, OnlyRealChangesAreTold) {
  ads_->appStateNotifier().Notify(AppState::Foreground);  // the app starts in the foreground
  ads_->appStateNotifier().Notify(AppState::Background);
  ads_->appStateNotifier().Notify(AppState::Background);
  ads_->DispatchPending();
  EXPECT_EQ(heard_, (std::vector<AppState>{AppState::Background}));
}

TEST_F(AppStateNotifierTest, ChangesFromAnotherThreadAreToldOnTheFrameThread) {
  std::thread platform([this] { ads_->appStateNotifier().Notify(AppState::Background); });
  // Joining first guarantees that the change is queued before the dispatch looks for it.
  platform.join();
  ads_->DispatchPending();
  ASSERT_EQ(heard_, (std::vector<AppState>{AppState::Background}));
  EXPECT_EQ(threads_[0], std::this_thread::get_id());
}

TEST_F(AppStateNotifierTest, UnsubscribedHandlersHearNothing) {
  ads_->appStateNotifier().Notify(AppState::Background);
  // The change was queued while the handler was still subscribed; removing it before the dispatch
  // is enough to keep it from being called.
  ads_->appStateNotifier().Unsubscribe(subscription_);
  ads_->DispatchPending();
  EXPECT_TRUE(heard_.empty());
}

TEST_F(AppStateNotifierTest, EmptyHandlersAreRefused) {
  engine::LogCapture log;
  // Zero is the answer to a refused subscription, not an id.
  EXPECT_EQ(ads_->appStateNotifier().Subscribe(nullptr), 0);
  EXPECT_EQ(log.Count("empty event handler"), 1);
}

}  // namespace
}  // namespace sdk
