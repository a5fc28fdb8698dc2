#pragma once

#include <functional>
#include <utility>

#include "sdk/ads/AdEvent.h"
#include "sdk/ads/AppState.h"

namespace sdk {

class ReportQueue;

// Tells subscribers when the app goes to the background or returns to the foreground. The
// platform layer reports changes from whichever thread learns of them (on Android, the activity's
// thread); subscribers hear of them on the frame thread, once per real change.
class AppStateNotifier {
 public:
  explicit AppStateNotifier(ReportQueue& reports) : reports_(reports) {}

  // Any thread. Reporting the state the app is already in tells nobody.
  void Notify(AppState state);

  // Frame thread. Subscribe returns the id to unsubscribe with (0 for an empty handler).
  int Subscribe(std::function<void(AppState)> handler) { return changed_.Subscribe(std::move(handler)); }
  void Unsubscribe(int id) { changed_.Unsubscribe(id); }

 private:
  ReportQueue& reports_;
  AdEvent<AppState> changed_;
  // The app starts on screen. Read and written on the frame thread only, while reports drain.
  AppState state_ = AppState::Foreground;
};

}  // namespace sdk
