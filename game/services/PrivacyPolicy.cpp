/*
 * Runs the consent step, which ends in LeaveForSplash whether acceptance was already stored or a
 * button is pressed now. Both accept operations do the same work: they hand consent to
 * PlayServices, store the answer and then ask for the next scene.
 */
#include "game/services/PrivacyPolicy.h"

#include "engine/core/World.h"
#include "engine/loading/SceneManager.h"
#include "game/progress/Keys.h"
#include "game/services/PlayServices.h"

namespace game {
namespace {

constexpr int kSplashBuildPosition = 1;

}  // namespace

void PrivacyPolicy::Describe(engine::ComponentType::Builder& type) {
  type.Operation<&PrivacyPolicy::PrivacyPolicySite>("PrivacyPolicySite")
      .Operation<&PrivacyPolicy::Accept>("Accept")
      .Operation<&PrivacyPolicy::AcceptAdNetworkPrivacy>("AcceptAdNetworkPrivacy");
}

void PrivacyPolicy::Awake() {
  if (world()->prefs().GetInt(keys::kAcceptPrivacy) == 1) LeaveForSplash();
}

void PrivacyPolicy::PrivacyPolicySite(std::string address) { world()->urlOpener().Open(address); }

void PrivacyPolicy::Accept() { AcceptAdNetworkPrivacy(); }

void PrivacyPolicy::AcceptAdNetworkPrivacy() {
  PlayServices& services = world()->Subsystem<PlayServices>();
  // PlayServices stores each key as its own entry, so both have to be set, and they are set before
  // the scene change is requested.
  services.SetMediationConsent("gdpr.consent", true);
  services.SetMediationConsent("privacy.consent", true);
  world()->prefs().SetInt(keys::kAcceptPrivacy, 1);
  LeaveForSplash();
}

void PrivacyPolicy::LeaveForSplash() { world()->Subsystem<engine::SceneManager>().LoadScene(kSplashBuildPosition); }

}  // namespace game
