/*
 * Plays the consent scene from the game's real content and checks what each way through it leaves
 * behind. Pressing a button runs the binding stored in the scene, which may pass consent to the ad
 * SDK, set the acceptPrivacy preference, open an address or change the scene. Consent and
 * preferences are checked directly after a press, but a scene change shows only after the next
 * world step.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "engine/ui/Button.h"
#include "game/services/PlayServices.h"
#include "tests/game/scenes/GameContent.h"

namespace game {
namespace {

using Consent = std::pair<std::string, bool>;

// The consent scene of the game's content, with the ad SDK's consent calls recorded.
class PrivacyPolicyTest : public testing::GameContent {
 protected:
  // Connecting before a scene is loaded means each consent call reaches the list as it is made.
  PrivacyPolicyTest() {
    world.Subsystem<PlayServices>().ConnectMediationConsent(
        [this](const std::string& metadataKey, bool granted) { consents.emplace_back(metadataKey, granted); });
  }

  void OpenConsentScene() {
    ASSERT_TRUE(scenes.LoadScene(0));
    world.Step(kFrame);
    ASSERT_EQ(world.activeSceneName(), "Consent");
  }

  // Null means either that no object has this path or that it has no Button, so callers assert on
  // the result before pressing.
  engine::Button* ButtonAt(const std::string& path) {
    engine::GameObject* object = world.Find(path);
    return object ? object->GetComponent<engine::Button>() : nullptr;
  }

  std::vector<Consent> consents;
};

TEST_F(PrivacyPolicyTest, FirstLaunchStaysUntilAcceptedThenRecordsConsentAndOpensBuildPositionOne) {
  OpenConsentScene();
  for (int frame = 0; frame < 300; ++frame) world.Step(kFrame);
  EXPECT_EQ(world.activeSceneName(), "Consent");

  engine::Button* accept = ButtonAt("Canvas/AcceptButton");
  ASSERT_NE(accept, nullptr);
  accept->Press();
  EXPECT_EQ(consents, (std::vector<Consent>{{"gdpr.consent", true}, {"privacy.consent", true}}));
  EXPECT_EQ(world.prefs().GetInt("acceptPrivacy"), 1);
  world.Step(kFrame);
  EXPECT_EQ(world.activeSceneName(), scenes.buildList()[1]);
  // The message after << is evaluated only when the expectation fails, so front() is never called
  // on an empty list.
  EXPECT_TRUE(log.Lines().empty()) << log.Lines().front();
}

TEST_F(PrivacyPolicyTest, LaterLaunchLeavesInItsFirstFrameWithoutTellingTheAdNetwork) {
  // Set before the scene opens, because the scene leaves by itself one step after it became
  // active.
  world.prefs().SetInt("acceptPrivacy", 1);
  OpenConsentScene();
  world.Step(kFrame);
  EXPECT_EQ(world.activeSceneName(), scenes.buildList()[1]);
  EXPECT_TRUE(consents.empty());
}

TEST_F(PrivacyPolicyTest, PrivacyPageOpensTheSceneAddressAndLeavesConsentUnrecorded) {
  OpenConsentScene();
  engine::Button* privacy = ButtonAt("Canvas/PrivacyButton");
  ASSERT_NE(privacy, nullptr);
  ASSERT_EQ(privacy->bindings().size(), 1u);
  // get_if gives null when the binding holds another type of argument. Reading the address from
  // the scene keeps this test valid when the content changes it.
  const auto* address = std::get_if<std::string>(&privacy->bindings()[0].argument);
  ASSERT_NE(address, nullptr) << "the scene passes the address with the binding";
  privacy->Press();
  world.Step(kFrame);
  EXPECT_EQ(opened(), std::vector<std::string>{*address});
  EXPECT_FALSE(world.prefs().HasKey("acceptPrivacy"));
  EXPECT_TRUE(consents.empty());
  EXPECT_EQ(world.activeSceneName(), "Consent");
}

}  // namespace
}  // namespace game
