#include <gtest/gtest.h>

#include <string>

#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/menu/MainMenuManager.h"
#include "game/menu/ShownName.h"
#include "tests/game/scenes/GameContent.h"

namespace game {
namespace {

struct NameCase {
  std::string name;
  std::string shown;
};

TEST(ShownNameTest, ANameShowsOnOneLineCutWithAnEllipsis) {
  const std::string replacement = "\xEF\xBF\xBD";
  const std::string ellipsis = "\xE2\x80\xA6";
  const NameCase cases[] = {
      {"", ""},
      {"Rook", "Rook"},
      {"Sixish", "Sixish"},
      {"Sevenly", "Seven" + ellipsis},
      {std::string(10000, 'W'), "WWWWW" + ellipsis},
      // Line breaks, tabs, NUL and DEL would break the line or draw nothing.
      {"a\nb\t", "a" + replacement + "b" + replacement},
      {std::string("\0\x7f", 2), replacement + replacement},
      // A C1 control (U+0085, next line) is one character, not two bytes.
      {"x\xC2\x85y", "x" + replacement + "y"},
      // Right-to-left text and emoji are kept whole; the cut counts code points, never bytes.
      {"\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D", "\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D"},
      {"\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98"
       "\x80\xF0\x9F\x98\x80",
       "\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80" + ellipsis},
      // Each byte that is not valid UTF-8 shows as one replacement: stray, truncated, overlong,
      // a surrogate, past U+10FFFF.
      {"\xff", replacement},
      {"a\x80", "a" + replacement},
      {"\xE2\x82", replacement + replacement},
      {"\xC0\xAF", replacement + replacement},
      {"\xED\xA0\x80", replacement + replacement + replacement},
      {"\xF4\x90\x80\x80", replacement + replacement + replacement + replacement},
      {"Robert'); DROP TABLE preferences;--", "Rober" + ellipsis},
  };
  for (const NameCase& nameCase : cases) {
    EXPECT_EQ(ShownName(nameCase.name), nameCase.shown) << ::testing::PrintToString(nameCase.name);
  }
}

using ShownNameMenuTest = testing::GameContent;

// Whatever the player enters, the field's text is stored as it is and the top bar shows one short line.
TEST_F(ShownNameMenuTest, TheShippedMenuStoresTheFieldsTextAndShowsItShort) {
  ASSERT_TRUE(scenes.LoadScene("MainMenu"));
  world.Step(kFrame);
  world.Step(kFrame);
  MainMenuManager* menu = MainMenuManager::instanCE.get();
  ASSERT_NE(menu, nullptr);
  ASSERT_NE(menu->UserName.get(), nullptr);
  ASSERT_FALSE(menu->NameText.empty());
  for (const std::string& name : {std::string(10000, 'n'), std::string("\n\n\n\r\t"), std::string("\xD7\xA9\xD7\x9C"),
                                  std::string("\xF0\x9F\x98\x80 ok"), std::string("a'; DELETE FROM preferences;--"),
                                  std::string("\xff\xfe\xC0")}) {
    SCOPED_TRACE(::testing::PrintToString(name));
    menu->UserProfilePannel->SetActive(true);
    menu->UserName->SetText(name);
    const std::string entered = menu->UserName->text();
    menu->OffProfile();
    EXPECT_EQ(world.prefs().GetString("USERNAME"), entered);
    const std::string& shown = menu->NameText[0]->text();
    EXPECT_EQ(shown, ShownName(entered));
    EXPECT_EQ(shown.find('\n'), std::string::npos);
  }
  EXPECT_TRUE(log.Lines().empty()) << log.Lines().front();
}

}  // namespace
}  // namespace game
