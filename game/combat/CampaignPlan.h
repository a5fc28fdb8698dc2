#pragma once

#include <array>
#include <string_view>

namespace game {

// Which of the campaign spawner's placed lists a level's groups are copied from.
enum class CampaignList { SimpleEnemy, GernadeEnemy, StaticShooter, FreeEnemies };

// A campaign level's fixed plan of enemy groups: the list, the number of the last group that has
// its own size (`cap`; every later group has the cap's size) and the sizes of groups 1 to cap.
struct CampaignPlanRow {
  CampaignList list;
  int cap;
  std::array<int, 6> groupSizes;

  // The size of group `number` (counted from 1, already held to the cap).
  int GroupSize(int number) const { return groupSizes[static_cast<std::size_t>(number - 1)]; }
};

// The plan of level index `level` (0 to 4) in chapter index `chapter` (0 to 2), or null for a
// pair that has none.
const CampaignPlanRow* CampaignPlanFor(int chapter, int level);

std::string_view CampaignListName(CampaignList list);

}  // namespace game
