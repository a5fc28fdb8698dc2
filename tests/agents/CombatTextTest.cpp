/*
 * Shows damage and healing numbers through the world's combat text subsystem and checks their
 * look, their life and their reuse. Show picks or makes a popup and styles it by the kind of hit;
 * stepping the world then lifts and fades it until it turns inactive, which frees it for a later
 * Show. A template set beforehand replaces the plain popup, provided it has the components that
 * are needed.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "agents/CombatText.h"
#include "agents/CombatTextPopup.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/math/Color.h"
#include "engine/platform/Log.h"
#include "engine/ui/Text.h"

namespace agents {
namespace {

constexpr double kFrame = 1.0 / 60;

class CombatTextTest : public ::testing::Test {
 protected:
  void Frames(int count) {
    for (int i = 0; i < count; ++i) world.Step(kFrame);
  }
  // Dereferences without a check, so it may be used just on popups that are known to carry a Text.
  static const engine::Text& TextOf(const engine::GameObject& popup) { return *popup.GetComponent<engine::Text>(); }

  engine::World world;
  CombatText& combatText = world.Subsystem<CombatText>();
};

// One call to Show and the look it should give. The three flags stand in the order in which Show
// takes them.
struct StyleCase {
  const char* label;
  int amount;
  bool critical;
  bool heal;
  bool playerTakingDamage;
  std::string text;
  engine::Color color;
  int fontSize;
};

TEST_F(CombatTextTest, ShowsTheAmountStyledByItsKind) {
  // The sign or mark belongs to the text: a heal of 7 reads "+7" and a critical 12 reads "12!", at
  // size 36 instead of 24. Zero is a valid amount and is shown, unlike a negative one.
  const StyleCase cases[] = {
      {"plain hit", 12, false, false, false, "12", engine::Color::White(), 24},
      {"critical hit", 12, true, false, false, "12!", {1, 0.85f, 0.1f, 1}, 36},
      {"heal", 7, false, true, false, "+7", {0.2f, 0.9f, 0.3f, 1}, 24},
      {"player hurt", 9, false, false, true, "9", {1, 0.2f, 0.2f, 1}, 24},
      {"zero", 0, false, false, false, "0", engine::Color::White(), 24},
  };
  for (const StyleCase& c : cases) {
    engine::GameObject* popup = combatText.Show(c.amount, {3, 1, 0}, c.critical, c.heal, c.playerTakingDamage);
    ASSERT_NE(popup, nullptr) << c.label;
    const engine::Text& text = TextOf(*popup);
    EXPECT_EQ(text.text(), c.text) << c.label;
    EXPECT_EQ(text.color().r, c.color.r) << c.label;
    EXPECT_EQ(text.color().g, c.color.g) << c.label;
    // Checked against full opacity because no frame has passed yet and the fade cannot have begun.
    EXPECT_EQ(text.color().a, 1.0f) << c.label;
    EXPECT_EQ(text.fontSize(), c.fontSize) << c.label;
    EXPECT_EQ(popup->transform().position(), (engine::Vector3{3, 1, 0})) << c.label;
  }
}

TEST_F(CombatTextTest, APopupRisesFadesAndIsReusedOnceGone) {
  engine::GameObject* popup = combatText.Show(20, {0, 2, 0}, false, false, false);
  ASSERT_NE(popup, nullptr);
  // Read from the popup, so that the wait below follows the real lifetime.
  const float lifetime = popup->GetComponent<CombatTextPopup>()->lifetime;
  // A sixth of a second: long enough for the rise and fade to show, short enough that the popup is
  // still there.
  Frames(10);
  EXPECT_GT(popup->transform().position().y, 2.0f);
  EXPECT_LT(TextOf(*popup).color().a, 1.0f);
  EXPECT_GT(TextOf(*popup).color().a, 0.0f);

  engine::GameObject* second = combatText.Show(5, {0, 0, 0}, false, false, false);
  EXPECT_NE(second, popup) << "a popup still showing is not taken";

  // The cast drops a part of a frame, and the two extra frames make up for that and for rounding.
  // By the end the second popup has had its full lifetime as well, so the check on reuse also
  // expects the older of the two to come back first.
  Frames(static_cast<int>(lifetime / kFrame) + 2);
  EXPECT_FALSE(popup->activeSelf());
  engine::GameObject* reused = combatText.Show(8, {4, 0, 0}, true, false, false);
  EXPECT_EQ(reused, popup);
  EXPECT_EQ(TextOf(*reused).text(), "8!");
  // The popup ended its first life faded, so Show has to restore the opacity along with text and
  // position.
  EXPECT_EQ(TextOf(*reused).color().a, 1.0f) << "the old fade does not carry over";
  EXPECT_EQ(reused->transform().position(), (engine::Vector3{4, 0, 0}));
}

TEST_F(CombatTextTest, RefusesNegativeAmountsAndIncompleteTemplates) {
  engine::LogCapture log;
  EXPECT_EQ(combatText.Show(-3, {}, false, false, false), nullptr);
  EXPECT_TRUE(log.Contains("amount -3 is negative"));

  auto bare = engine::GameObject::Create("Bare");
  // Has the Text but lacks the CombatTextPopup, so one of the two required parts is missing.
  bare->AddComponent<engine::Text>();
  combatText.SetPopupTemplate(bare);
  EXPECT_TRUE(log.Contains("needs a Text and a CombatTextPopup"));
  engine::GameObject* popup = combatText.Show(4, {}, false, false, false);
  ASSERT_NE(popup, nullptr) << "the refused template leaves the plain one in place";
  EXPECT_NE(popup->GetComponent<CombatTextPopup>(), nullptr);
}

TEST_F(CombatTextTest, UsesTheTemplateItIsGiven) {
  auto styled = engine::GameObject::Create("BossDamage");
  styled->AddComponent<engine::Text>();
  styled->AddComponent<CombatTextPopup>()->lifetime = 0.25f;
  combatText.SetPopupTemplate(styled);
  engine::GameObject* popup = combatText.Show(30, {}, false, false, false);
  ASSERT_NE(popup, nullptr);
  // Copies keep the template's name, which tells them apart from the plain popup.
  EXPECT_EQ(popup->name(), "BossDamage");
  // 0.25 seconds are about 15 frames at 60 per second; the two extra ones cover truncation and
  // rounding.
  Frames(static_cast<int>(0.25 / kFrame) + 2);
  EXPECT_FALSE(popup->activeSelf());
}

}  // namespace
}  // namespace agents
