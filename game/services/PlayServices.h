#pragma once

#include <functional>
#include <map>
#include <string>

#include "engine/core/WorldSubsystem.h"

namespace engine {
class World;
}

namespace game {

// The platform's play-service calls that the consent scene and the play-service buttons make: the
// advertising SDK's consent for its mediated network, and the social service's signed-in state.
// Whoever makes those SDKs connects them here; the game's components only call through.
class PlayServices : public engine::WorldSubsystem {
 public:
  using MediationConsentCall = std::function<void(const std::string& metadataKey, bool granted)>;
  using SignedInQuery = std::function<bool()>;

  explicit PlayServices(engine::World& world);

  // The consent scene comes before the scene that makes the ad SDK, so consent given while no SDK
  // is connected is kept and handed over, key by key, as soon as one is.
  void ConnectMediationConsent(MediationConsentCall call);
  void SetMediationConsent(const std::string& metadataKey, bool granted);

  void ConnectSocialSignIn(SignedInQuery query);
  // The local user's signed-in state as the social service reports it; with no social service
  // connected, nobody is signed in.
  bool localUserSignedIn() const;

 private:
  MediationConsentCall mediationConsent_;
  std::map<std::string, bool> consentGiven_;
  SignedInQuery signedIn_;
};

}  // namespace game
