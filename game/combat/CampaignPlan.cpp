/*
 * Finds a level's enemy groups in constant tables, so the returned rows stay valid for the whole
 * run.
 */
#include "game/combat/CampaignPlan.h"

namespace game {
namespace {

constexpr int kPlannedChapters = 3;
constexpr int kLevelsPerChapter = 5;

// Indexed by level; the chapters differ only in the third level's capped group.
constexpr std::array<CampaignPlanRow, kLevelsPerChapter> kFirstChapterPlan{{
    {CampaignList::SimpleEnemy, 4, {1, 2, 3, 3}},
    {CampaignList::GernadeEnemy, 5, {1, 2, 3, 3, 3}},
    {CampaignList::StaticShooter, 4, {1, 2, 3, 4}},
    {CampaignList::FreeEnemies, 5, {1, 2, 3, 3, 4}},
    {CampaignList::StaticShooter, 6, {1, 2, 3, 3, 3, 4}},
}};
// Differs from the first chapter's row in group 4, which has 3 enemies instead of 4. Sizes after
// the cap are left at 0.
constexpr CampaignPlanRow kLaterChaptersThirdLevel{CampaignList::StaticShooter, 4, {1, 2, 3, 3}};

}  // namespace

const CampaignPlanRow* CampaignPlanFor(int chapter, int level) {
  if (chapter < 0 || chapter >= kPlannedChapters || level < 0 || level >= kLevelsPerChapter) return nullptr;
  // Levels count from 0, so 2 is the third: chapter 1, level 2 gets the row above, while chapter
  // 1, level 3 shares the first chapter's.
  if (chapter > 0 && level == 2) return &kLaterChaptersThirdLevel;
  return &kFirstChapterPlan[static_cast<std::size_t>(level)];
}

std::string_view CampaignListName(CampaignList list) {
  switch (list) {
    case CampaignList::SimpleEnemy: return "SimpleEnemy";
    case CampaignList::GernadeEnemy: return "GernadeEnemy";
    case CampaignList::StaticShooter: return "StaticShooter";
    case CampaignList::FreeEnemies: return "FreeEnemies";
  }
  return "";
}

}  // namespace game
