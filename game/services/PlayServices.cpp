/*
 * Stands between game code and the SDKs with two replaceable callbacks, remembering consent by key
 * but never the sign-in state.
 */
#include "game/services/PlayServices.h"

#include <utility>

namespace game {

PlayServices::PlayServices(engine::World&) {}

void PlayServices::ConnectMediationConsent(MediationConsentCall call) {
  mediationConsent_ = std::move(call);
  if (!mediationConsent_) return;
  // The map holds one value per key, so a consent changed several times is replayed once, with its
  // latest value.
  for (const auto& [metadataKey, granted] : consentGiven_) mediationConsent_(metadataKey, granted);
}

void PlayServices::SetMediationConsent(const std::string& metadataKey, bool granted) {
  consentGiven_[metadataKey] = granted;
  if (mediationConsent_) mediationConsent_(metadataKey, granted);
}

void PlayServices::ConnectSocialSignIn(SignedInQuery query) { signedIn_ = std::move(query); }

bool PlayServices::localUserSignedIn() const { return signedIn_ && signedIn_(); }

}  // namespace game
