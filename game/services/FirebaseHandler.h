#pragma once

#include <atomic>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Handle.h"
#include "engine/routines/Routine.h"
#include "sdk/analytics/DependencyStatus.h"

namespace sdk {
class Analytics;
}

namespace game {

// Starts the analytics SDK once per process and is the game's only path to it: it checks the
// device's dependencies (fixing them once if the first check finds a problem) and forwards named
// events only once they are available; events before that are dropped. The first handler to
// wake is kept across scene changes; any later one removes itself.
class FirebaseHandler : public engine::Behaviour {
 public:
  static void Describe(engine::ComponentType::Builder& type);

  FirebaseHandler() = default;
  // The flag is atomic and so not copyable by itself; a copy starts from the source's state.
  FirebaseHandler(const FirebaseHandler& other);

  // The shared analytics handler.
  static inline engine::Handle<FirebaseHandler> instance;
  bool isDataCollected = false;
  // Set once the dependency check has found everything available. Atomic because the check
  // completes on the SDK's worker thread.
  std::atomic<bool> isReady{false};

  // Sends the event `name`, without parameters, if the handler is ready; otherwise drops it.
  void LogCustomEvent(std::string name);
  // Checks the SDK's dependencies; started by the handler itself one frame after it starts.
  void FirebaseGooglePlayServicesCheck();

  void Awake() override;
  void Start() override;

 private:
  engine::Routine CheckAfterFirstFrame();
  void OnFinalStatus(sdk::DependencyStatus status);

  // The analytics SDK, from the first check on.
  sdk::Analytics* app = nullptr;
};

}  // namespace game
