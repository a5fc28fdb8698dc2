/*
 * Builds the chapter and level boards out of plain widgets, calls their update methods directly
 * and reads back the highlights, sprites, texts and stored progress. State comes from two places,
 * the world's preferences and the shared game manager, so each case makes a fresh set of boards
 * and fills in both before it updates. Full updates follow the stored progress, while the press
 * handlers show whatever was pressed and store or choose it only if it is unlocked. The later
 * tests feed in values and lists that do not fit, and expect the nearest entry or a skipped one
 * with a line in the log.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/menu/CampaignBoards.h"
#include "game/progress/GameManager.h"
#include "tests/game/progress/FreshGameManager.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Sprite;

// Counts the progress-display refreshes the boards ask for.
class ProgressDisplayProbe : public engine::Component {
 public:
  // Registers the method under its name. The boards are given just the object that holds this
  // probe and cannot know its type, so the name is how they reach it.
  static void Describe(engine::ComponentType::Builder& type) {
    type.Operation<&ProgressDisplayProbe::GameProgress>("GameProgress");
  }
  void GameProgress() { ++refreshes; }
  int refreshes = 0;
};

// Makes five sprites whose names end in their index and whose widths run from 120 to 124, so a
// test can tell from a name or a size which entry was used.
std::vector<Sprite> Numbered(const std::string& prefix) {
  std::vector<Sprite> sprites;
  for (int i = 0; i < 5; ++i) sprites.push_back(Sprite{prefix + std::to_string(i), {120.0f + i, 90}});
  return sprites;
}

// Both boards with five chapters and five levels, every highlight and mark shown at first so
// that hiding them shows, and a progress display that counts its refreshes.
struct Boards {
  Boards() {
    board = world.CreateObject("Boards")->AddComponent<CampaignBoards>();
    board->ChapterIcon = Widget<engine::Image>("ChapterIcon");
    board->ChapterDescriptionIcon = Widget<engine::Image>("ChapterDescriptionIcon");
    board->ChapterICONS = Numbered("chapter");
    board->ChapterDescriptionICONS = Numbered("description");
    board->LockedSprite = Numbered("locked");
    board->UnlockedSprite = Numbered("unlocked");
    board->PercentageText = Widget<engine::Text>("PercentageText");
    board->Continue = Widget<engine::Button>("Continue");
    board->ChapterIcon2 = Widget<engine::Image>("ChapterIcon2");
    board->PercentageText2 = Widget<engine::Text>("PercentageText2");
    board->ContinueFight = Widget<engine::Button>("ContinueFight");
    board->LockedSprite2 = Numbered("levelLocked");
    board->UnlockedSprite2 = Numbered("levelUnlocked");
    board->LevelNo = Widget<engine::Text>("LevelNo");
    board->LevelRewardText = Widget<engine::Text>("LevelRewardText");
    board->PowerRewardText = Widget<engine::Text>("PowerRewardText");
    board->PowerText = Widget<engine::Text>("PowerText");
    // The three lists differ at every index, so a text shows which level it was taken from: level
    // index 2 gives reward 300, power reward 3 and power cost 4.
    board->LevelReward = {100, 200, 300, 400, 500};
    board->PowerReward = {1, 2, 3, 4, 5};
    board->LevelPower = {2, 3, 4, 5, 6};
    for (int i = 0; i < 5; ++i) {
      const std::string n = std::to_string(i);
      board->ChapterIconHovers.emplace_back(world.CreateObject("ChapterHover" + n));
      board->SelectorImageHovers.emplace_back(world.CreateObject("ChapterSelector" + n));
      board->LevelsCompleted.emplace_back(world.CreateObject("ChapterMark" + n));
      board->LevelsIconHovers.emplace_back(world.CreateObject("LevelHover" + n));
      board->SelectorImageHovers2.emplace_back(world.CreateObject("LevelSelector" + n));
      board->LevelsCompleted2.emplace_back(world.CreateObject("LevelMark" + n));
      board->ChapterButon.emplace_back(ButtonWithImage("Chapter" + n));
      engine::Button* level = ButtonWithImage("Level" + n);
      // The order of these two matters: the label becomes child 0 and the open mark child 1, which
      // is the one OpenMarks reads.
      world.CreateObject("Label", &level->gameObject());
      world.CreateObject("Open", &level->gameObject());
      board->LevelButon1.emplace_back(level);
    }
    // Each board shows its chapter number in two places, and both have to be filled.
    for (int i = 0; i < 2; ++i) {
      board->ChapterNoText.emplace_back(Widget<engine::Text>("ChapterNo" + std::to_string(i)));
      board->ChapterNoText2.emplace_back(Widget<engine::Text>("ChapterNo2" + std::to_string(i)));
    }
    GameObject* display = world.CreateObject("Menu");
    probe = display->AddComponent<ProgressDisplayProbe>();
    board->ProgressDisplay = display;
  }

  template <class W>
  W* Widget(const std::string& name) {
    return world.CreateObject(name)->AddComponent<W>();
  }
  // The button carries its own image and rectangle, because the boards swap its sprite and size it
  // to fit.
  engine::Button* ButtonWithImage(const std::string& name) {
    GameObject* object = world.CreateObject(name);
    object->AddComponent<engine::RectTransform>();
    object->AddComponent<engine::Image>();
    return object->AddComponent<engine::Button>();
  }

  // Takes the chapter index counted from 0, so chapter 1 is stored under "CurrentChapNo0".
  void UnlockChapter(int k) { world.prefs().SetInt("CurrentChapNo" + std::to_string(k), 1); }
  // Counts the chapter from 1 but the level from 0. With "ChapNo" at 1, the second chapter, its
  // first level is stored under "LevelUnlock20".
  void UnlockLevel(int c, int l) { world.prefs().SetInt("LevelUnlock" + std::to_string(c) + std::to_string(l), 1); }
  int stored(const std::string& key) { return world.prefs().GetInt(key); }

  // Gives one flag per object, in list order, so a whole row of highlights can be compared at
  // once.
  static std::vector<bool> Active(const std::vector<engine::Handle<GameObject>>& objects) {
    std::vector<bool> active;
    for (const auto& object : objects) active.push_back(object->activeSelf());
    return active;
  }
  static std::vector<std::string> Shown(const std::vector<engine::Handle<engine::Button>>& buttons) {
    std::vector<std::string> names;
    for (const auto& button : buttons) names.push_back(button->gameObject().GetComponent<engine::Image>()->sprite().name);
    return names;
  }
  std::vector<bool> OpenMarks() {
    std::vector<bool> active;
    for (const auto& button : board->LevelButon1) active.push_back(button->gameObject().GetChild(1)->activeSelf());
    return active;
  }

  // The order matters: the log listens before anything can write to it, and the fresh game manager
  // is built from the world declared above it.
  engine::LogCapture log;
  engine::World world;
  testing::FreshGameManager progress{world};
  CampaignBoards* board = nullptr;
  ProgressDisplayProbe* probe = nullptr;
};

const std::vector<bool> kOnlyFirst = {true, false, false, false, false};

TEST(CampaignBoardsTest, AfterTheFirstStartOnlyChapter1IsOpenOnTheChapterBoard) {
  Boards b;
  b.UnlockChapter(0);
  b.board->UpdateChapterStats();
  EXPECT_EQ(Boards::Shown(b.board->ChapterButon),
            (std::vector<std::string>{"unlocked0", "locked1", "locked2", "locked3", "locked4"}));
  EXPECT_EQ(Boards::Active(b.board->LevelsCompleted), kOnlyFirst);
  EXPECT_EQ(Boards::Active(b.board->ChapterIconHovers), kOnlyFirst);
  EXPECT_EQ(Boards::Active(b.board->SelectorImageHovers), kOnlyFirst);
  EXPECT_EQ(b.board->ChapterIcon->sprite().name, "chapter0");
  EXPECT_EQ(b.board->ChapterDescriptionIcon->sprite().name, "description0");
  EXPECT_EQ(b.board->ChapterNoText[1]->text(), "1");
  EXPECT_EQ(b.board->PercentageText->text(), "0 % ");
  // The button took on the width of its sprite: entry 3 is 120 + 3 wide.
  EXPECT_EQ(b.board->ChapterButon[3]->gameObject().GetComponent<engine::RectTransform>()->sizeDelta().x, 123.0f);
  EXPECT_EQ(b.probe->refreshes, 1);
}

TEST(CampaignBoardsTest, PressingAChapterHighlightsItAndStoresItOnlyWhenUnlocked) {
  struct Case {
    int pressed;
    bool unlocked;
    int chapNoAfter;
  };
  // The pressed chapter counts from 1 and the stored one from 0, so pressing an unlocked 3 stores
  // 2. Pressing a locked 3 leaves the stored 0 alone, though the highlight still moves there.
  const Case cases[] = {{3, false, 0}, {3, true, 2}, {1, true, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.pressed) + (c.unlocked ? " unlocked" : " locked"));
    Boards b;
    b.UnlockChapter(0);
    if (c.unlocked) b.UnlockChapter(c.pressed - 1);
    b.board->UpdateChapterStatsDummy(c.pressed);
    std::vector<bool> highlighted(5, false);
    highlighted[c.pressed - 1] = true;
    EXPECT_EQ(Boards::Active(b.board->ChapterIconHovers), highlighted);
    EXPECT_EQ(b.board->ChapterIcon->sprite().name, "chapter" + std::to_string(c.pressed - 1));
    EXPECT_EQ(b.board->ChapterNoText[0]->text(), std::to_string(c.pressed));
    EXPECT_EQ(b.board->ChapterNoText[1]->text(), std::to_string(c.pressed));
    // This button is the gate: a locked chapter can be looked at but not entered.
    EXPECT_EQ(b.board->Continue->interactable(), c.unlocked);
    EXPECT_EQ(b.stored("ChapNo"), c.chapNoAfter);
    EXPECT_EQ(b.probe->refreshes, 1);
  }
}

// Levels 0 to 2 are unlocked while the stored level is 1, so the board has to find 2 by itself.
// Both cases choose the same level; they differ in whether the power cost is shown and the stored
// level moved up, which happens for chapter index 1 and not for 3.
TEST(CampaignBoardsTest, TheLevelBoardChoosesTheHighestUnlockedLevelOfTheChapter) {
  struct Case {
    int chapNo;
    bool charged;
  };
  for (const Case c : {Case{1, true}, Case{3, false}}) {
    SCOPED_TRACE(c.chapNo);
    Boards b;
    b.world.prefs().SetInt("ChapNo", c.chapNo);
    b.world.prefs().SetInt("CurrentLevell", 1);
    GameManager::Instance().DummyCurrentLevelNumber = 1;
    for (int l = 0; l < 3; ++l) b.UnlockLevel(c.chapNo + 1, l);
    b.board->UpdateLevelsStats();
    EXPECT_EQ(GameManager::Instance().CurrentLevelNumber, 2);
    EXPECT_EQ(b.board->LevelNo->text(), "3");
    EXPECT_EQ(b.board->LevelRewardText->text(), "300");
    EXPECT_EQ(b.board->PowerRewardText->text(), "3");
    EXPECT_EQ(b.board->ChapterIcon2->sprite().name, "chapter" + std::to_string(c.chapNo));
    // The chapter number is shown counting from 1, while its icon above is picked by the index
    // from 0.
    EXPECT_EQ(b.board->ChapterNoText2[0]->text(), std::to_string(c.chapNo + 1));
    EXPECT_EQ(b.board->PercentageText2->text(), "0 % ");
    const std::vector<bool> firstThree = {true, true, true, false, false};
    EXPECT_EQ(Boards::Active(b.board->SelectorImageHovers2), firstThree);
    EXPECT_EQ(Boards::Active(b.board->LevelsCompleted2), firstThree);
    EXPECT_EQ(b.OpenMarks(), firstThree);
    EXPECT_EQ(Boards::Shown(b.board->LevelButon1),
              (std::vector<std::string>{"levelUnlocked0", "levelUnlocked1", "levelUnlocked2", "levelLocked3",
                                        "levelLocked4"}));
    if (c.charged) {
      // The cost of level index 2, which is 4, written with a minus sign.
      EXPECT_EQ(b.board->PowerText->text(), "-4");
      EXPECT_EQ(b.stored("CurrentLevell"), 2);
      // Locked levels lose their highlight; the stored level (now 2) gets it.
      EXPECT_EQ(Boards::Active(b.board->LevelsIconHovers), (std::vector<bool>{true, true, true, false, false}));
    } else {
      EXPECT_EQ(b.board->PowerText->text(), "");
      EXPECT_EQ(b.stored("CurrentLevell"), 1);
      // Unlocked levels show the highlight of the level the mission advanced to; locked ones keep theirs.
      EXPECT_EQ(Boards::Active(b.board->LevelsIconHovers), (std::vector<bool>{false, true, false, true, true}));
    }
    EXPECT_TRUE(b.log.Contains("Updating levels"));
    EXPECT_EQ(b.probe->refreshes, 1);
  }
}

TEST(CampaignBoardsTest, PressingALevelMovesTheHighlightAndChoosesItOnlyWhenUnlocked) {
  for (const bool unlocked : {true, false}) {
    SCOPED_TRACE(unlocked ? "unlocked" : "locked");
    Boards b;
    b.world.prefs().SetInt("ChapNo", 1);
    // The first level is open in both cases, so the locked one still has a level to fall back on.
    b.UnlockLevel(2, 0);
    if (unlocked) b.UnlockLevel(2, 3);
    GameManager::Instance().CurrentLevelNumber = 0;
    // A marker text: the reward of the pressed level would be 400, so finding 100 afterwards shows
    // that a press leaves this text alone.
    b.board->LevelRewardText->SetText("100");
    // Unlike the chapter press, this takes an index from 0: 3 is shown as level 4 and costs 5.
    b.board->UpdateLevelStatsDummy(3);
    const std::vector<bool> fourth = {false, false, false, true, false};
    EXPECT_EQ(Boards::Active(b.board->LevelsIconHovers), fourth);
    EXPECT_EQ(Boards::Active(b.board->SelectorImageHovers2), fourth);
    EXPECT_EQ(b.board->ChapterDescriptionIcon->sprite().name, "description3");
    EXPECT_EQ(b.board->PowerText->text(), "-5");
    EXPECT_EQ(b.board->LevelNo->text(), "4");
    EXPECT_EQ(b.board->ContinueFight->interactable(), unlocked);
    // The locked level is highlighted but not chosen, so the manager keeps the 0 set above.
    EXPECT_EQ(GameManager::Instance().CurrentLevelNumber, unlocked ? 3 : 0);
    EXPECT_EQ(b.board->LevelRewardText->text(), "100");
    EXPECT_EQ(b.stored("CurrentLevell"), 0);
    EXPECT_EQ(b.probe->refreshes, 1);
  }
}

TEST(CampaignBoardsTest, ThePercentageIsTheShortestTextOfTheSinglePrecisionValue) {
  struct Case {
    float progress;
    const char* text;
  };
  // The text is ten times the progress, so 10 reads as 100 %. The value 0.3f lies slightly above
  // 0.3, and ten times it in double precision would read 3.0000001 and more digits; rounded to
  // single precision it is exactly 3.
  const Case cases[] = {{0, "0 % "}, {1, "10 % "}, {0.125f, "1.25 % "}, {0.3f, "3 % "}, {10, "100 % "}};
  for (const Case& c : cases) {
    Boards b;
    // Set after the boards are made, since making them also brings in a fresh game manager.
    GameManager::Instance().Progress = c.progress;
    b.board->UpdateChapterStats();
    EXPECT_EQ(b.board->PercentageText->text(), c.text) << c.progress;
  }
}

TEST(CampaignBoardsTest, StoredValuesPastTheListsShowTheNearestEntryWithOneLine) {
  {
    Boards b;
    b.world.prefs().SetInt("ChapNo", 0);
    b.world.prefs().SetInt("CurrentLevell", 9);
    b.board->UpdateLevelsStats();  // nothing unlocked, so the stored 9 stays
    EXPECT_EQ(b.board->LevelsIconHovers[4]->activeSelf(), true);
    EXPECT_EQ(Boards::Active(b.board->LevelsIconHovers), (std::vector<bool>{false, false, false, false, true}));
    // One line is the board's usual note that it is updating levels, the other the complaint about
    // the stored 9.
    ASSERT_EQ(b.log.Lines().size(), 2u);
    EXPECT_TRUE(b.log.Contains("CampaignBoards: the stored \"CurrentLevell\" 9 has no entry in LevelsIconHovers "
                               "(5 entries); entry 4 is highlighted"));
  }
  for (const int stored : {7, -2}) {
    SCOPED_TRACE(stored);
    Boards b;
    b.world.prefs().SetInt("ChapNo", stored);
    b.board->UpdateChapterStats();
    // Values are clamped to the list: 7 becomes 4, the last index, and -2 becomes 0. The text then
    // shows 5 or 1.
    const int nearest = stored < 0 ? 0 : 4;
    EXPECT_EQ(b.board->ChapterIcon->sprite().name, "chapter" + std::to_string(nearest));
    EXPECT_EQ(b.board->ChapterNoText[0]->text(), std::to_string(nearest + 1));
    ASSERT_EQ(b.log.Lines().size(), 1u);
    EXPECT_TRUE(b.log.Contains("CampaignBoards: the stored \"ChapNo\" " + std::to_string(stored) +
                               " is no chapter index (0 to 4); the boards show chapter index " +
                               std::to_string(nearest)));
  }
  {
    Boards b;
    // Chapter 5 is unlocked so that the press of 6, once brought back to 5, is treated as a press
    // of an open chapter and stores index 4.
    b.UnlockChapter(4);
    b.board->UpdateChapterStatsDummy(6);
    EXPECT_EQ(b.board->ChapterNoText[0]->text(), "5");
    EXPECT_EQ(b.stored("ChapNo"), 4);
    ASSERT_EQ(b.log.Lines().size(), 1u);
    EXPECT_TRUE(b.log.Contains("CampaignBoards: there is no chapter 6 (chapters run 1 to 5); chapter 5 is shown"));
  }
}

TEST(CampaignBoardsTest, BothBoardsRefreshAtTheStartOnlyWhenAskedTo) {
  for (const bool asked : {false, true}) {
    SCOPED_TRACE(asked);
    Boards b;
    b.world.prefs().SetInt("ChapNo", 1);
    b.UnlockChapter(1);
    b.UnlockLevel(2, 0);
    b.UnlockLevel(2, 1);
    b.board->refreshOnStart = asked;
    // The first step is when the component starts, so it is here that the flag set above takes
    // effect.
    b.world.Step(1.0 / 60);
    EXPECT_EQ(b.board->ChapterNoText[0]->text(), asked ? "2" : "");
    EXPECT_EQ(b.board->LevelNo->text(), asked ? "2" : "");
    EXPECT_EQ(b.stored("CurrentLevell"), asked ? 1 : 0);
    // One refresh for each of the two boards.
    EXPECT_EQ(b.probe->refreshes, asked ? 2 : 0);
  }
}

TEST(CampaignBoardsTest, ShortListsAreLoggedAndSkipped) {
  Boards b;
  b.world.prefs().SetInt("ChapNo", 0);
  // Only the fifth level of chapter 1 is unlocked. The board takes the highest unlocked level
  // whatever is locked below it, so index 4 is chosen and runs past the two rewards set next.
  b.UnlockLevel(1, 4);
  b.board->LevelReward = {100, 200};
  b.board->UpdateLevelsStats();
  EXPECT_TRUE(b.log.Contains("CampaignBoards: LevelReward has no entry 4 (2 entries)"));
  // The missing reward costs just its own text: the power reward after it is still filled in, and
  // the level is still chosen.
  EXPECT_EQ(b.board->PowerRewardText->text(), "5");
  EXPECT_EQ(GameManager::Instance().CurrentLevelNumber, 4);
}

}  // namespace
}  // namespace game
