/*
 * Brings analytics up in steps: waking claims the shared slot, starting launches a routine, and a
 * frame later the dependency check begins. Its result arrives through callbacks that end in
 * OnFinalStatus, which sets isReady. LogCustomEvent tests that flag before it uses app, and the
 * check stores app before asking for a status.
 */
#include "game/services/FirebaseHandler.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "engine/scenes/FieldWriters.h"
#include "game/services/Services.h"
#include "sdk/analytics/Analytics.h"

namespace game {

void FirebaseHandler::Describe(engine::ComponentType::Builder& type) {
  type.Field<&FirebaseHandler::isDataCollected>("isDataCollected")
      .Operation<&FirebaseHandler::LogCustomEvent>("LogCustomEvent")
      .Operation<&FirebaseHandler::FirebaseGooglePlayServicesCheck>("FirebaseGooglePlayServicesCheck");
}

FirebaseHandler::FirebaseHandler(const FirebaseHandler& other)
    : engine::Behaviour(other), isDataCollected(other.isDataCollected),
      isReady(other.isReady.load()),
      app(other.app) {}

void FirebaseHandler::Awake() {
  if (!engine::RegisterSharedInstance(instance, this)) {
    // The whole game object goes, not just this component, and the return keeps it from being
    // marked to outlive the scene.
    world()->Destroy(&gameObject());
    return;
  }
  world()->DontDestroyOnLoad(gameObject());
}

void FirebaseHandler::Start() { StartRoutine(CheckAfterFirstFrame()); }

engine::Routine FirebaseHandler::CheckAfterFirstFrame() {
  co_await engine::NextFrame();
  FirebaseGooglePlayServicesCheck();
}

void FirebaseHandler::FirebaseGooglePlayServicesCheck() {
  app = &world()->Subsystem<Services>().analytics();
  // The callbacks capture a handle, not `this`: they run later, when the handler may be gone.
  const engine::Handle<FirebaseHandler> self(this);
  // The callbacks need the SDK even when the handler is gone, so its pointer is captured
  // separately instead of being read through self.
  sdk::Analytics* analytics = app;
  app->CheckDependenciesAsync([self, analytics](sdk::DependencyStatus status) {
    if (status == sdk::DependencyStatus::Available) {
      if (self) self->OnFinalStatus(status);
      return;
    }
    // The fix passes no result to its callback, so a second check decides. Its status is final
    // either way, which limits each call to one fix.
    analytics->FixDependenciesAsync([self, analytics] {
      analytics->CheckDependenciesAsync([self](sdk::DependencyStatus recheck) {
        if (self) self->OnFinalStatus(recheck);
      });
    });
  });
}

void FirebaseHandler::OnFinalStatus(sdk::DependencyStatus status) {
  if (status == sdk::DependencyStatus::Available) {
    isReady = true;
    return;
  }
  isReady = false;
  engine::log::Error("Could not resolve all analytics dependencies: " +
                     std::string(sdk::DependencyStatusName(status)));
}

void FirebaseHandler::LogCustomEvent(std::string name) {
  // This also guards the pointer below: app is null until the first check has begun.
  if (!isReady) return;
  app->LogEvent(name);
}

}  // namespace game
