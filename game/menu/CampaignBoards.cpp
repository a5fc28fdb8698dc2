/*
 * Draws two boards, one for chapters and one for the levels of the chosen chapter, from flags in
 * the preference store and values in GameManager. The full updates rebuild a board from the stored
 * choice, while the Dummy variants show a picked entry and keep it as the choice if it is
 * unlocked. The level methods read the stored chapter again on each call, so a chapter must be
 * chosen before its levels are refreshed. List lookups go through bounds-checked helpers, so scene
 * lists that are too short give log lines instead of bad reads.
 */
#include "game/menu/CampaignBoards.h"

#include <algorithm>
#include <string>

#include "engine/core/World.h"
#include "engine/math/NumberText.h"
#include "engine/platform/Log.h"
#include "engine/scenes/FieldWriters.h"
#include "engine/ui/SpriteReader.h"
#include "game/progress/GameManager.h"
#include "game/progress/Keys.h"

namespace game {
namespace {

constexpr int kChapters = 5;
constexpr int kLevelsPerChapter = 5;
// Chapters 1 to 3 charge energy for a level and keep the highlighted level in "CurrentLevell".
constexpr int kLastChargedChapterIndex = 2;

// Entry `index` of a scene list, or null with a log line when the list is too short for it.
template <class Entry>
const Entry* At(const std::vector<Entry>& list, std::string_view listName, int index) {
  // The negative test comes first, so the cast to an unsigned size is not reached with a negative
  // index.
  if (index < 0 || static_cast<std::size_t>(index) >= list.size()) {
    engine::log::Error("CampaignBoards: " + std::string(listName) + " has no entry " + std::to_string(index) + " (" +
                       std::to_string(list.size()) + " entries)");
    return nullptr;
  }
  return &list[static_cast<std::size_t>(index)];
}

void SetActiveAt(const std::vector<engine::Handle<engine::GameObject>>& list, std::string_view listName, int index,
                 bool active) {
  if (const auto* entry = At(list, listName, index)) {
    // An empty handle inside the list is passed over silently; a list that is too short has
    // already been logged by At.
    if (engine::GameObject* object = entry->get()) object->SetActive(active);
  }
}

void ShowSprite(const engine::Handle<engine::Image>& image, const std::vector<engine::Sprite>& sprites,
                std::string_view spritesName, int index) {
  // The sprite is looked up before the image is tested, so a short sprite list is logged even
  // where no image is set.
  const engine::Sprite* sprite = At(sprites, spritesName, index);
  if (sprite && image) image->SetSprite(*sprite);
}

void Show(const engine::Handle<engine::Text>& text, std::string value) {
  if (text) text->SetText(std::move(value));
}

void ShowNumberAt(const engine::Handle<engine::Text>& text, const std::vector<int>& numbers,
                  std::string_view numbersName, int index, std::string_view prefix = "") {
  if (const int* number = At(numbers, numbersName, index)) Show(text, std::string(prefix) + std::to_string(*number));
}

void SetInteractable(const engine::Handle<engine::Button>& button, bool interactable) {
  if (button) button->SetInteractable(interactable);
}

// The campaign progress as a percentage in single precision, in its shortest text ("0", "12.5").
std::string PercentageText(float progress) {
  // Ten units of progress make 100 percent: 1.25 / 10 * 100 gives 12.5, shown as "12.5 % ".
  const float percent = progress / 10.0f * 100.0f;
  return engine::ShortestText(percent) + " % ";
}

}  // namespace

void CampaignBoards::Describe(engine::ComponentType::Builder& type) {
  type.Field<&CampaignBoards::ChapterIcon>("ChapterIcon")
      .Field<&CampaignBoards::ChapterICONS>("ChapterICONS")
      .Field<&CampaignBoards::ChapterDescriptionIcon>("ChapterDescriptionIcon")
      .Field<&CampaignBoards::ChapterDescriptionICONS>("ChapterDescriptionICONS")
      .Field<&CampaignBoards::ChapterIconHovers>("ChapterIconHovers")
      .Field<&CampaignBoards::SelectorImageHovers>("SelectorImageHovers")
      .Field<&CampaignBoards::LevelsCompleted>("LevelsCompleted")
      .Field<&CampaignBoards::ChapterNoText>("ChapterNoText")
      .Field<&CampaignBoards::PercentageText>("PercentageText")
      .Field<&CampaignBoards::ChapterButon>("ChapterButon")
      .Field<&CampaignBoards::Continue>("Continue")
      .Field<&CampaignBoards::LockedSprite>("LockedSprite")
      .Field<&CampaignBoards::UnlockedSprite>("UnlockedSprite")
      .Field<&CampaignBoards::ChapterIcon2>("ChapterIcon2")
      .Field<&CampaignBoards::LevelsIconHovers>("LevelsIconHovers")
      .Field<&CampaignBoards::SelectorImageHovers2>("SelectorImageHovers2")
      .Field<&CampaignBoards::ChapterNoText2>("ChapterNoText2")
      .Field<&CampaignBoards::PercentageText2>("PercentageText2")
      .Field<&CampaignBoards::LevelButon1>("LevelButon1")
      .Field<&CampaignBoards::ContinueFight>("ContinueFight")
      .Field<&CampaignBoards::LockedSprite2>("LockedSprite2")
      .Field<&CampaignBoards::UnlockedSprite2>("UnlockedSprite2")
      .Field<&CampaignBoards::LevelsCompleted2>("LevelsCompleted2")
      .Field<&CampaignBoards::LevelNo>("LevelNo")
      .Field<&CampaignBoards::LevelReward>("LevelReward")
      .Field<&CampaignBoards::PowerReward>("PowerReward")
      .Field<&CampaignBoards::LevelRewardText>("LevelRewardText")
      .Field<&CampaignBoards::PowerRewardText>("PowerRewardText")
      .Field<&CampaignBoards::LevelPower>("LevelPower")
      .Field<&CampaignBoards::PowerText>("PowerText")
      .Field<&CampaignBoards::ProgressDisplay>("ProgressDisplay")
      .Field<&CampaignBoards::refreshOnStart>("refreshOnStart")
      .Operation<&CampaignBoards::UpdateChapterStats>("UpdateChapterStats")
      .Operation<&CampaignBoards::UpdateChapterStatsDummy>("UpdateChapterStatsDummy")
      .Operation<&CampaignBoards::SetChapterLocks>("SetChapterLocks")
      .Operation<&CampaignBoards::SetChaptersCompleted>("SetChaptersCompleted")
      .Operation<&CampaignBoards::UpdateLevelsStats>("UpdateLevelsStats")
      .Operation<&CampaignBoards::UpdateLevelStatsDummy>("UpdateLevelStatsDummy")
      .Operation<&CampaignBoards::SetLevelsLocks>("SetLevelsLocks")
      .Operation<&CampaignBoards::SetLevelsImagesLocks>("SetLevelsImagesLocks");
}

void CampaignBoards::Start() {
  // With the flag off, the boards stay as the scene left them until one of the operations is
  // called.
  if (!refreshOnStart) return;
  UpdateChapterStats();
  UpdateLevelsStats();
}

void CampaignBoards::UpdateChapterStats() {
  const int chapterIndex = ChosenChapter();
  HighlightChapter(chapterIndex);
  ShowChapterNumber(ChapterNoText, chapterIndex + 1);
  // The function needs its namespace here, because inside the class the plain name means the text
  // field.
  Show(PercentageText, game::PercentageText(GameManager::Instance().Progress));
  SetChapterLocks();
  SetChaptersCompleted();
  GameProgress();
}

// Takes a chapter number counted from 1, while the lists and stored keys count from 0: 3 becomes
// index 2. A number out of range is logged and moved to the nearest chapter, so 7 shows chapter 5.
void CampaignBoards::UpdateChapterStatsDummy(int Dummychap) {
  if (Dummychap < 1 || Dummychap > kChapters) {
    const int nearest = std::clamp(Dummychap, 1, kChapters);
    engine::log::Error("CampaignBoards: there is no chapter " + std::to_string(Dummychap) + " (chapters run 1 to " +
                       std::to_string(kChapters) + "); chapter " + std::to_string(nearest) + " is shown");
    Dummychap = nearest;
  }
  const int chapterIndex = Dummychap - 1;
  HighlightChapter(chapterIndex);
  ShowChapterNumber(ChapterNoText, Dummychap);
  const bool unlocked = world()->prefs().GetInt(keys::CurrentChapNo(chapterIndex)) == 1;
  SetInteractable(Continue, unlocked);
  // A locked chapter is shown with Continue disabled but not stored, so the level board goes on
  // using the earlier choice.
  if (unlocked) world()->prefs().SetInt(keys::kChapNo, chapterIndex);
  SetChapterLocks();
  SetChaptersCompleted();
  GameProgress();
}

void CampaignBoards::SetChapterLocks() {
  for (std::size_t i = 0; i < ChapterButon.size(); ++i) {
    const bool unlocked = world()->prefs().GetInt(keys::CurrentChapNo(static_cast<int>(i))) == 1;
    // The locked and unlocked sprite lists both run parallel to the buttons, with one picture per
    // chapter in each.
    SetButtonSprite(ChapterButon, "ChapterButon", i, unlocked ? UnlockedSprite : LockedSprite,
                    unlocked ? "UnlockedSprite" : "LockedSprite");
  }
}

void CampaignBoards::SetChaptersCompleted() {
  for (std::size_t i = 0; i < LevelsCompleted.size(); ++i) {
    const bool unlocked = world()->prefs().GetInt(keys::CurrentChapNo(static_cast<int>(i))) == 1;
    // The mark follows the same unlock flag that picks the chapter button's sprite in
    // SetChapterLocks.
    if (engine::GameObject* mark = LevelsCompleted[i].get()) mark->SetActive(unlocked);
  }
}

void CampaignBoards::UpdateLevelsStats() {
  GameManager& progress = GameManager::Instance();
  const int chapterIndex = ChosenChapter();
  // Indices 0 to 2, which are chapters 1 to 3, count as charged.
  const bool charged = chapterIndex <= kLastChargedChapterIndex;
  ShowChapterIcon2(chapterIndex);
  // Passes run upward, so the board ends on the highest unlocked level of the chapter.
  for (int i = 0; i < kLevelsPerChapter; ++i) {
    if (LevelUnlocked(chapterIndex, i)) {
      SetActiveAt(SelectorImageHovers2, "SelectorImageHovers2", i, true);
      ShowChosenLevel(i, charged);
      if (!charged) SetActiveAt(LevelsIconHovers, "LevelsIconHovers", i, i == progress.DummyCurrentLevelNumber);
    } else {
      SetActiveAt(SelectorImageHovers2, "SelectorImageHovers2", i, false);
      if (charged) SetActiveAt(LevelsIconHovers, "LevelsIconHovers", i, false);
    }
  }
  ShowChapterNumber(ChapterNoText2, chapterIndex + 1);
  // Read after the loop, which moves CurrentLevelNumber through ShowChosenLevel. With levels 0 to
  // 2 unlocked it ends at 2 and the text shows "3"; with none unlocked it keeps its earlier value.
  Show(LevelNo, std::to_string(progress.CurrentLevelNumber + 1));
  Show(PercentageText2, game::PercentageText(progress.Progress));
  engine::log::Info("Updating levels");
  // In a charged chapter the loop above has just stored its last unlocked level under this key, so
  // the read has to come after it.
  ShowLevelHoverAt(world()->prefs().GetInt(keys::kCurrentLevell));
  SetLevelsLocks();
  SetLevelsImagesLocks();
  GameProgress();
}

// Takes a level index counted from 0, unlike UpdateChapterStatsDummy, which takes a number counted
// from 1.
void CampaignBoards::UpdateLevelStatsDummy(int DummyLevel) {
  for (int i = 0; i < static_cast<int>(ChapterICONS.size()); ++i) {
    if (i == DummyLevel) {
      ShowSprite(ChapterDescriptionIcon, ChapterDescriptionICONS, "ChapterDescriptionICONS", i);
      SetActiveAt(LevelsIconHovers, "LevelsIconHovers", i, true);
      SetActiveAt(SelectorImageHovers2, "SelectorImageHovers2", i, true);
      ShowNumberAt(PowerText, LevelPower, "LevelPower", i, "-");
    } else {
      SetActiveAt(LevelsIconHovers, "LevelsIconHovers", i, false);
      SetActiveAt(SelectorImageHovers2, "SelectorImageHovers2", i, false);
    }
  }
  Show(LevelNo, std::to_string(DummyLevel + 1));
  const int chapterIndex = ChosenChapter();
  ShowChapterIcon2(chapterIndex);
  // An index outside the chapter counts as locked, so it disables ContinueFight and leaves
  // CurrentLevelNumber alone.
  const bool unlocked = LevelUnlocked(chapterIndex, DummyLevel);
  if (unlocked) GameManager::Instance().CurrentLevelNumber = DummyLevel;
  SetInteractable(ContinueFight, unlocked);
  SetLevelsLocks();
  SetLevelsImagesLocks();
  GameProgress();
}

void CampaignBoards::SetLevelsLocks() {
  // Reads the chapter and sets its icon again even though the callers above have done so, because
  // this method is also an operation that can be called on its own.
  const int chapterIndex = ChosenChapter();
  ShowChapterIcon2(chapterIndex);
  for (int i = 0; i < kLevelsPerChapter; ++i) {
    SetActiveAt(LevelsCompleted2, "LevelsCompleted2", i, LevelUnlocked(chapterIndex, i));
  }
}

void CampaignBoards::SetLevelsImagesLocks() {
  const int chapterIndex = ChosenChapter();
  ShowChapterIcon2(chapterIndex);
  for (int i = 0; i < kLevelsPerChapter; ++i) {
    const bool unlocked = LevelUnlocked(chapterIndex, i);
    const std::size_t index = static_cast<std::size_t>(i);
    SetButtonSprite(LevelButon1, "LevelButon1", index, unlocked ? UnlockedSprite2 : LockedSprite2,
                    unlocked ? "UnlockedSprite2" : "LockedSprite2");
    const auto* button = At(LevelButon1, "LevelButon1", i);
    // Two different gaps are covered: no entry at this index, and an entry whose handle is empty.
    // Either one skips the mark but not the remaining levels.
    if (!button || !*button) continue;
    // The second child is the button's open mark, shown while the level can be played.
    if (engine::GameObject* mark = (*button)->gameObject().GetChild(1)) mark->SetActive(unlocked);
  }
}

// Gives a chapter index that is within 0 to 4 whatever is stored: 7 becomes 4 and -2 becomes 0.
// The stored value itself is not corrected, so later calls clamp it again.
int CampaignBoards::ChosenChapter() const {
  const int stored = world()->prefs().GetInt(keys::kChapNo);
  if (stored >= 0 && stored < kChapters) return stored;
  const int nearest = std::clamp(stored, 0, kChapters - 1);
  // One level refresh asks for the chapter three times; remembering the last bad value keeps the
  // same message from being logged at each of them.
  if (reportedChapNo_ == stored) return nearest;
  reportedChapNo_ = stored;
  engine::log::Error("CampaignBoards: the stored \"ChapNo\" " + std::to_string(stored) +
                     " is no chapter index (0 to 4); the boards show chapter index " + std::to_string(nearest));
  return nearest;
}

bool CampaignBoards::LevelUnlocked(int chapterIndex, int levelIndex) const {
  if (levelIndex < 0 || levelIndex >= kLevelsPerChapter) return false;
  // The key takes the chapter counted from 1 but the level counted from 0, so chapter index 2 and
  // level index 0 read LevelUnlock(3, 0). A flag other than 1 means locked.
  return world()->prefs().GetInt(keys::LevelUnlock(chapterIndex + 1, levelIndex)) == 1;
}

void CampaignBoards::HighlightChapter(int chapterIndex) {
  // ChapterICONS sets the number of passes. Entries other than the chosen one are switched off in
  // the same loop, so an earlier highlight within that range does not linger.
  for (int i = 0; i < static_cast<int>(ChapterICONS.size()); ++i) {
    const bool highlighted = i == chapterIndex;
    if (highlighted) {
      ShowSprite(ChapterIcon, ChapterICONS, "ChapterICONS", i);
      ShowSprite(ChapterDescriptionIcon, ChapterDescriptionICONS, "ChapterDescriptionICONS", i);
    }
    SetActiveAt(ChapterIconHovers, "ChapterIconHovers", i, highlighted);
    SetActiveAt(SelectorImageHovers, "SelectorImageHovers", i, highlighted);
  }
}

void CampaignBoards::ShowChapterNumber(const std::vector<engine::Handle<engine::Text>>& texts, int chapterNumber) {
  for (const engine::Handle<engine::Text>& text : texts) Show(text, std::to_string(chapterNumber));
}

void CampaignBoards::ShowChapterIcon2(int chapterIndex) {
  ShowSprite(ChapterIcon2, ChapterICONS, "ChapterICONS", chapterIndex);
}

// Does more than display: it also makes this level the current one in GameManager, which is why
// the order of the calls in UpdateLevelsStats decides the level the board ends on.
void CampaignBoards::ShowChosenLevel(int levelIndex, bool chargedChapter) {
  ShowNumberAt(LevelRewardText, LevelReward, "LevelReward", levelIndex);
  ShowNumberAt(PowerRewardText, PowerReward, "PowerReward", levelIndex);
  GameManager::Instance().CurrentLevelNumber = levelIndex;
  // An uncharged chapter leaves both the energy text and the stored "CurrentLevell" as they were.
  if (!chargedChapter) return;
  ShowNumberAt(PowerText, LevelPower, "LevelPower", levelIndex, "-");
  world()->prefs().SetInt(keys::kCurrentLevell, levelIndex);
}

void CampaignBoards::ShowLevelHoverAt(int levelIndex) {
  const int last = static_cast<int>(LevelsIconHovers.size()) - 1;
  // Without entries there is no nearest one to clamp to, so an empty list ends here with no log
  // line.
  if (last < 0) return;
  if (levelIndex < 0 || levelIndex > last) {
    // With 5 entries, a stored 9 is logged and entry 4 is highlighted; the stored value is not
    // rewritten.
    const int nearest = std::clamp(levelIndex, 0, last);
    engine::log::Error("CampaignBoards: the stored \"CurrentLevell\" " + std::to_string(levelIndex) +
                       " has no entry in LevelsIconHovers (" + std::to_string(last + 1) + " entries); entry " +
                       std::to_string(nearest) + " is highlighted");
    levelIndex = nearest;
  }
  SetActiveAt(LevelsIconHovers, "LevelsIconHovers", levelIndex, true);
}

void CampaignBoards::SetButtonSprite(const std::vector<engine::Handle<engine::Button>>& buttons,
                                     std::string_view buttonsName, std::size_t index,
                                     const std::vector<engine::Sprite>& sprites, std::string_view spritesName) {
  const auto* button = At(buttons, buttonsName, static_cast<int>(index));
  if (!button || !*button) return;
  engine::Image* image = (*button)->gameObject().GetComponent<engine::Image>();
  // Looked up before the image is tested, so a sprite list that is too short is logged even for a
  // button without an Image.
  const engine::Sprite* sprite = At(sprites, spritesName, static_cast<int>(index));
  if (!image || !sprite) return;
  image->SetSprite(*sprite);
  image->SetNativeSize();
}

void CampaignBoards::GameProgress() {
  // The refreshes send this as their last step, when the new choice is already stored. The
  // receiver is found by message name, so renaming its handler would not show up as a compile
  // error here.
  if (engine::GameObject* display = ProgressDisplay.get()) display->SendMessage("GameProgress");
}

}  // namespace game
