/*
 * Checks how PlayServices stands between game code and the SDK callbacks connected to it. Consent
 * set early is held until a receiver connects and is passed straight through afterwards, while the
 * sign-in state is asked of the connected callback on each query.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/World.h"
#include "game/services/PlayServices.h"

namespace game {
namespace {

using Consent = std::pair<std::string, bool>;

TEST(PlayServicesTest, ConsentGivenBeforeTheAdSdkIsConnectedReachesItOnConnection) {
  engine::World world;
  PlayServices& services = world.Subsystem<PlayServices>();
  services.SetMediationConsent("gdpr.consent", true);
  services.SetMediationConsent("privacy.consent", false);
  // A second value for the same key replaces the first: privacy.consent goes from false to true,
  // and the receiver sees one entry for it, not two.
  services.SetMediationConsent("privacy.consent", true);

  std::vector<Consent> received;
  services.ConnectMediationConsent(
      [&](const std::string& metadataKey, bool granted) { received.emplace_back(metadataKey, granted); });
  EXPECT_EQ(received, (std::vector<Consent>{{"gdpr.consent", true}, {"privacy.consent", true}}));

  received.clear();
  services.SetMediationConsent("gdpr.consent", false);
  EXPECT_EQ(received, (std::vector<Consent>{{"gdpr.consent", false}})) << "once connected, passed on at once";
}

TEST(PlayServicesTest, NobodyIsSignedInUntilASocialServiceSaysSo) {
  engine::World world;
  PlayServices& services = world.Subsystem<PlayServices>();
  EXPECT_FALSE(services.localUserSignedIn());
  bool signedIn = true;
  services.ConnectSocialSignIn([&] { return signedIn; });
  EXPECT_TRUE(services.localUserSignedIn());
  // The callback captured signedIn by reference, so changing the variable changes the next answer
  // without reconnecting. A cached result would still be true here.
  signedIn = false;
  EXPECT_FALSE(services.localUserSignedIn());
}

}  // namespace
}  // namespace game
