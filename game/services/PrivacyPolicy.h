#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/ComponentType.h"

namespace game {

// The consent scene's component. Once the player has accepted (stored "acceptPrivacy" = 1) the
// scene leaves for build position 1 as soon as it wakes; until then it waits for the accept
// button. The privacy page's address is scene data: the button's binding passes it.
class PrivacyPolicy : public engine::Behaviour {
 public:
  static void Describe(engine::ComponentType::Builder& type);

  // Opens `address` in the device's browser; the scene stays and consent stays unrecorded.
  void PrivacyPolicySite(std::string address);
  void Accept();
  // Passes consent to the ad SDK's mediated network, records it and leaves for build position 1.
  void AcceptAdNetworkPrivacy();

  void Awake() override;

 private:
  void LeaveForSplash();
};

}  // namespace game
