#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"

namespace game {

// The main menu's chapter board and level board: which chapters and levels are unlocked, the
// highlighted one, its rewards and energy cost, and the choice the campaign reads ("ChapNo",
// "CurrentLevell" and the progress object's CurrentLevelNumber). Every refresh is rebuilt from
// the stored keys; the boards keep nothing of their own. Each refresh ends by sending
// "GameProgress" to `ProgressDisplay`, the menu controller that owns the progress displays.
class CampaignBoards : public engine::Behaviour {
 public:
  static void Describe(engine::ComponentType::Builder& type);

  // Chapter board.
  engine::Handle<engine::Image> ChapterIcon;
  std::vector<engine::Sprite> ChapterICONS;
  engine::Handle<engine::Image> ChapterDescriptionIcon;
  std::vector<engine::Sprite> ChapterDescriptionICONS;
  std::vector<engine::Handle<engine::GameObject>> ChapterIconHovers;
  std::vector<engine::Handle<engine::GameObject>> SelectorImageHovers;
  std::vector<engine::Handle<engine::GameObject>> LevelsCompleted;
  std::vector<engine::Handle<engine::Text>> ChapterNoText;
  engine::Handle<engine::Text> PercentageText;
  std::vector<engine::Handle<engine::Button>> ChapterButon;
  engine::Handle<engine::Button> Continue;
  std::vector<engine::Sprite> LockedSprite;
  std::vector<engine::Sprite> UnlockedSprite;

  // Level board.
  engine::Handle<engine::Image> ChapterIcon2;
  std::vector<engine::Handle<engine::GameObject>> LevelsIconHovers;
  std::vector<engine::Handle<engine::GameObject>> SelectorImageHovers2;
  std::vector<engine::Handle<engine::Text>> ChapterNoText2;
  engine::Handle<engine::Text> PercentageText2;
  std::vector<engine::Handle<engine::Button>> LevelButon1;
  engine::Handle<engine::Button> ContinueFight;
  std::vector<engine::Sprite> LockedSprite2;
  std::vector<engine::Sprite> UnlockedSprite2;
  std::vector<engine::Handle<engine::GameObject>> LevelsCompleted2;
  engine::Handle<engine::Text> LevelNo;
  std::vector<int> LevelReward;
  std::vector<int> PowerReward;
  engine::Handle<engine::Text> LevelRewardText;
  engine::Handle<engine::Text> PowerRewardText;
  std::vector<int> LevelPower;
  engine::Handle<engine::Text> PowerText;

  // Receives "GameProgress" after every refresh; none refreshes nothing more.
  engine::Handle<engine::GameObject> ProgressDisplay;
  // Both boards refresh when the scene starts: for a scene that opens on them, where no
  // button has opened them yet.
  bool refreshOnStart = false;

  void Start() override;

  void UpdateChapterStats();
  void UpdateChapterStatsDummy(int Dummychap);
  void SetChapterLocks();
  void SetChaptersCompleted();
  void UpdateLevelsStats();
  void UpdateLevelStatsDummy(int DummyLevel);
  void SetLevelsLocks();
  void SetLevelsImagesLocks();

 private:
  // The stored "ChapNo", or the nearest chapter index when it is out of range: logged once per
  // stored value, since every board refresh asks several times.
  int ChosenChapter() const;
  bool LevelUnlocked(int chapterIndex, int levelIndex) const;
  void HighlightChapter(int chapterIndex);
  void ShowChapterNumber(const std::vector<engine::Handle<engine::Text>>& texts, int chapterNumber);
  void ShowChapterIcon2(int chapterIndex);
  void ShowChosenLevel(int levelIndex, bool chargedChapter);
  void ShowLevelHoverAt(int levelIndex);
  void SetButtonSprite(const std::vector<engine::Handle<engine::Button>>& buttons, std::string_view buttonsName,
                       std::size_t index, const std::vector<engine::Sprite>& sprites, std::string_view spritesName);
  void GameProgress();

  mutable std::optional<int> reportedChapNo_;
};

}  // namespace game
