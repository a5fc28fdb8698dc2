/*
 * Checks how an InputField cuts its text to the character limit and whom it tells. The fixture
 * records onValueChanged and onEndEdit in separate lists, so a test sees each text that was
 * announced as well as the one that remained. Text set by code and text typed by the player take
 * different paths, and only typing depends on the field being usable.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "engine/ui/InputField.h"

namespace engine {
namespace {

using Texts = std::vector<std::string>;

class InputFieldTest : public ::testing::Test {
 protected:
  InputFieldTest() {
    field->onValueChanged().Add([this](const std::string& text) { changed.push_back(text); });
    field->onEndEdit().Add([this](const std::string& text) { ended.push_back(text); });
  }

  World world;
  GameObject* object = world.CreateObject("NameInput");
  InputField* field = object->AddComponent<InputField>();
  Texts changed;
  Texts ended;
};

TEST_F(InputFieldTest, CharacterLimitCutsWholeCodePoints) {
  struct Case {
    int limit;
    std::string set;
    std::string expected;
  };
  // The limit counts code points, not bytes: "hé" fits a limit of 2 with its three bytes. In the
  // last row the literal is split because a hex escape would otherwise swallow the b and c as
  // further digits.
  const Case cases[] = {
      {0, "no limit at all", "no limit at all"},
      {5, "Soldier", "Soldi"},
      {5, "Ace", "Ace"},
      {2, "h\xC3\xA9llo", "h\xC3\xA9"},                  // é is two bytes
      {1, "\xE2\x82\xAC\xE2\x82\xAC", "\xE2\x82\xAC"},  // € is three
      {2, "a\x80\x80" "bc", "a\x80\x80" "b"},           // stray continuation bytes stay with the one before
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.set);
    field->SetCharacterLimit(c.limit);
    field->SetText(c.set);
    EXPECT_EQ(field->text(), c.expected);
  }
}

TEST_F(InputFieldTest, LoweringTheLimitCutsTheTextAudiblyAndANegativeLimitIsRefused) {
  field->SetText("Commander");
  field->SetCharacterLimit(4);
  EXPECT_EQ(field->text(), "Comm");
  EXPECT_EQ(changed, (Texts{"Commander", "Comm"}));

  LogCapture log;
  field->SetCharacterLimit(-1);
  EXPECT_EQ(field->characterLimit(), 4);
  EXPECT_EQ(log.Lines().size(), 1u);
}

// "Rook" leaves room for two, so "ie99" adds only "ie". The "x" then changes nothing, and an
// unchanged text is not announced.
TEST_F(InputFieldTest, TypingAppendsUpToTheLimitAndEndEditReportsTheText) {
  field->SetCharacterLimit(6);
  field->Type("Rook");
  field->Type("ie99");
  field->Type("x");
  field->EndEdit();
  EXPECT_EQ(changed, (Texts{"Rook", "Rookie"}));
  EXPECT_EQ(ended, Texts{"Rookie"});
}

TEST_F(InputFieldTest, ThePlayerCannotTypeIntoAFieldThatIsNotInteractableOrActive) {
  field->SetTextWithoutNotify("Ghost");
  field->SetInteractable(false);
  field->Type("!");
  field->EndEdit();
  field->SetInteractable(true);
  object->SetActive(false);
  field->Type("!");
  field->EndEdit();
  EXPECT_EQ(field->text(), "Ghost");
  EXPECT_TRUE(changed.empty());
  EXPECT_TRUE(ended.empty());

  // The object is still inactive here: SetText is not held back by what stops the player, and it
  // notifies.
  field->SetText("set by code");
  EXPECT_EQ(changed, Texts{"set by code"});
}

}  // namespace
}  // namespace engine
