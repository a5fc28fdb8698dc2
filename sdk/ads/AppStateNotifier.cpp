/*
 * Queues app state reports and drops repeats when the queued report runs, not when it is posted.
 */
#include "sdk/ads/AppStateNotifier.h"

#include "sdk/ads/ReportQueue.h"

namespace sdk {

void AppStateNotifier::Notify(AppState state) {
  reports_.Post([this, state] {
    if (state == state_) return;
    state_ = state;
    changed_.Emit(state);
  });
}

}  // namespace sdk
