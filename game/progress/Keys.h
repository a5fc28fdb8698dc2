#pragma once

#include <string>
#include <string_view>

// Every key the game keeps in the preference store. A key that carries a number ("LevelUnlock"
// followed by a chapter number and a level index) is made by the builder of the same name: the
// literal followed by the decimal text of each number, with no separator.
namespace game::keys {

// Coins and energy.
inline constexpr std::string_view kCoins = "Coins";
inline constexpr std::string_view kPower = "Power";
inline constexpr std::string_view kPowerNew = "PowerNew";
inline constexpr std::string_view kPoweAdded = "PoweAdded";
inline constexpr std::string_view kLastEnergyFill = "lastEnergyFill";

// Consumables.
inline constexpr std::string_view kHalthKitCount = "HalthKitCount";
inline constexpr std::string_view kGernadesCountPlayer = "GernadesCountPlayer";
inline constexpr std::string_view kFirstCountHealth = "FirstCountHealth";

// Lifetime counters and achievements.
inline constexpr std::string_view kEnemyCountAchivement = "enemyCountAchivement";
inline constexpr std::string_view kHeadshotCountAchivement = "headshotCountAchivement";
inline constexpr std::string_view kHealthCountAchivement = "HealthCountAchivement";
inline constexpr std::string_view kGrenadeCountAchivement = "GrenadeCountAchivement";
// Achievement `n` (an index into the achievement list) is unlocked.
std::string UnlockedAchivement(int n);
// 1 once the five-kills achievement's reward has been paid, so that it pays only once.
inline constexpr std::string_view kFiveEnemiesKilledPaid = "FiveEnemiesKilledPaid";

// Campaign.
inline constexpr std::string_view kChapNo = "ChapNo";
// Nothing writes it, so it always reads 0; kept because several screens read it.
inline constexpr std::string_view kCurrentChapNo = "CurrentChapNo";
// Chapter index `k` (0 to 4) is unlocked.
std::string CurrentChapNo(int k);
// Level index `l` (0 to 4) of chapter number `c` (1 to 5) is unlocked; the chapter comes first.
std::string LevelUnlock(int c, int l);
inline constexpr std::string_view kCurrentLevell = "CurrentLevell";
inline constexpr std::string_view kCHAP1 = "CHAP1";
// Written at first start and read by nothing.
std::string ChapterUnlocked(int k);
inline constexpr std::string_view kONLYONCE = "ONLYONCE";

// Guns.
inline constexpr std::string_view kCurrentAssaultGun = "CurrentAssaultGun";
inline constexpr std::string_view kCurrentSniperGun = "CurrentSniperGun";
std::string AssaultGunUnlock(int n);
std::string SniperGunUnlock(int n);
inline constexpr std::string_view kFirstTime = "FirstTime";
inline constexpr std::string_view kFirstTime2 = "FirstTime2";

// Wardrobe.
inline constexpr std::string_view kCurrentOutFit = "CurrentOutFit";
inline constexpr std::string_view kCurrentGlass = "CurrentGlass";
std::string OUTFIT(int n);
std::string Glasses(int n);
// The bare prefixes are only probed for presence by the wardrobe's first start, and never written.
inline constexpr std::string_view kOUTFIT = "OUTFIT";
inline constexpr std::string_view kGlasses = "Glasses";
inline constexpr std::string_view kSetFirstTimeStats = "SetFirstTimeStats";

// Player profile and consent.
inline constexpr std::string_view kUSERNAME = "USERNAME";
inline constexpr std::string_view kPrivacy = "Privacy";
inline constexpr std::string_view kAcceptPrivacy = "acceptPrivacy";
inline constexpr std::string_view kWasUserLogin = "wasUserLogin";

}  // namespace game::keys
