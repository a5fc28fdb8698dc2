/*
 * Builds the numbered preference keys by appending decimal digits to a fixed prefix, so equal
 * arguments always yield the same key.
 */
#include "game/progress/Keys.h"

namespace game::keys {
namespace {

std::string Numbered(std::string_view prefix, int n) {
  std::string key(prefix);
  key += std::to_string(n);
  return key;
}

}  // namespace

std::string UnlockedAchivement(int n) { return Numbered("UnlockedAchivement", n); }
std::string CurrentChapNo(int k) { return Numbered(kCurrentChapNo, k); }
// Chapter 2, level 3 gives "LevelUnlock23"; with no separator, keys stay distinct only while both
// numbers are single digits.
std::string LevelUnlock(int c, int l) { return Numbered("LevelUnlock", c) + std::to_string(l); }
std::string ChapterUnlocked(int k) { return Numbered("ChapterUnlocked", k); }
std::string AssaultGunUnlock(int n) { return Numbered("AssaultGunUnlock", n); }
std::string SniperGunUnlock(int n) { return Numbered("SniperGunUnlock", n); }
std::string OUTFIT(int n) { return Numbered(kOUTFIT, n); }
std::string Glasses(int n) { return Numbered(kGlasses, n); }

}  // namespace game::keys
