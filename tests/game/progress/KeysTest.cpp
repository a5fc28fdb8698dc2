/*
 * Pins the exact text of the numbered preference keys, since values already stored are found again
 * only under the same text.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/progress/Keys.h"

namespace game {
namespace {

TEST(KeysTest, NumberedKeysAppendTheDecimalNumbersWithoutSeparator) {
  struct Case {
    std::string built;
    std::string expected;
  };
  // Two-number keys stay distinct while the level index has one digit: LevelUnlock(1, 14) and
  // LevelUnlock(11, 4) would both give "LevelUnlock114".
  const Case cases[] = {
      {keys::LevelUnlock(2, 0), "LevelUnlock20"},
      // The chapter number comes first, the level index second.
      {keys::LevelUnlock(1, 4), "LevelUnlock14"},
      {keys::LevelUnlock(5, 4), "LevelUnlock54"},
      {keys::CurrentChapNo(0), "CurrentChapNo0"},
      {keys::ChapterUnlocked(3), "ChapterUnlocked3"},
      {keys::UnlockedAchivement(12), "UnlockedAchivement12"},
      {keys::AssaultGunUnlock(0), "AssaultGunUnlock0"},
      {keys::SniperGunUnlock(7), "SniperGunUnlock7"},
      {keys::OUTFIT(2), "OUTFIT2"},
      {keys::Glasses(10), "Glasses10"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.built, c.expected);
}

}  // namespace
}  // namespace game
