/*
 * Checks that text typed onto a widget grows by whole characters at a fixed pace, and that the
 * objective panel clicks along with it. A world is stepped in hundredths of a second, with the
 * widget's text, the played sounds and the captured log read between steps. The message is picked
 * by an index in the world's stored preferences, so the index and the message list must be set
 * before typing starts. The objective panel begins typing as soon as it is shown, while the
 * briefing begins once the world is stepped.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/media/AudioOutput.h"
#include "engine/media/AudioSource.h"
#include "engine/platform/Log.h"
#include "engine/ui/Text.h"
#include "game/progress/Keys.h"
#include "game/ui/TypeWriterEffects.h"
#include "game/ui/Typing1.h"
#include "game/ui/Utf8Prefix.h"

namespace game {
namespace {

constexpr double kFrame = 0.01;

// Rounds to the nearest frame, because a quotient that lands just under a whole number would lose
// a frame in the cast. 1.75 seconds gives 175 steps.
void Seconds(engine::World& world, double seconds) {
  for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5); ++i) world.Step(kFrame);
}

TEST(Utf8PrefixTest, PrefixesEndOnWholeCharacters) {
  const std::string text = "Zié 🎯";  // 1, 2, 1 and 4 bytes
  // Five characters in nine bytes. Cutting after three bytes instead of three characters would
  // split the é.
  EXPECT_EQ(CharacterCount(text), 5u);
  EXPECT_EQ(CharacterPrefix(text, 0), "");
  EXPECT_EQ(CharacterPrefix(text, 3), "Zié");
  EXPECT_EQ(CharacterPrefix(text, 5), text);
  // Asking for more characters than the text has returns all of it.
  EXPECT_EQ(CharacterPrefix(text, 9), text);
}

// An objective panel, inactive until the test shows it.
class TypeWriterEffectsTest : public ::testing::Test {
 protected:
  TypeWriterEffectsTest() {
    // Hidden before the components are added, so that typing starts at the test's own
    // SetActive(true), once the objectives are filled in.
    panel->SetActive(false);
    text = panel->AddComponent<engine::Text>();
    source = panel->AddComponent<engine::AudioSource>();
    writer = panel->AddComponent<TypeWriterEffects>();
    writer->LevelObjectiveText = text;
    writer->efxSource = source;
    writer->typeSound1 = {"type1", 0.05f};
    writer->typeSound2 = {"type2", 0.05f};
  }

  std::size_t Clicks() { return world.Subsystem<engine::AudioOutput>().played().size(); }

  // Declared before the world, so it captures from the world's creation until after its
  // destruction. The panel is made by the world and has to follow it.
  engine::LogCapture log;
  engine::World world;
  engine::GameObject* panel = world.CreateObject("Objective");
  engine::Text* text;
  engine::AudioSource* source;
  TypeWriterEffects* writer;
};

TEST_F(TypeWriterEffectsTest, TypesTheStoredChaptersObjectiveOneCharacterAFifthOfASecondWithClicks) {
  writer->LevelsDescription = {"0123456789", "second"};
  panel->SetActive(true);
  EXPECT_EQ(text->text(), "0");
  // One character is there at once and another follows every 0.2 s: 1.75 s gives 1 + 8 = 9, and
  // the tenth is due at 1.8 s.
  Seconds(world, 1.75);
  EXPECT_EQ(text->text(), "012345678");
  Seconds(world, 0.1);
  EXPECT_EQ(text->text(), "0123456789");
  // One click per character, including the immediate first one.
  EXPECT_EQ(Clicks(), 10u);
  for (const auto& played : world.Subsystem<engine::AudioOutput>().played()) {
    EXPECT_TRUE(played.clip == "type1" || played.clip == "type2") << played.clip;
    EXPECT_GE(played.pitch, 0.95f);
    EXPECT_LE(played.pitch, 1.05f);
  }

  // Showing the panel again reads the stored index afresh. With nothing stored, the first
  // objective was typed above.
  panel->SetActive(false);
  world.prefs().SetInt(keys::kCurrentChapNo, 1);
  panel->SetActive(true);
  EXPECT_EQ(text->text(), "s");
}

TEST_F(TypeWriterEffectsTest, MultiByteCharactersAreTypedWhole) {
  writer->LevelsDescription = {"é🎯!"};
  panel->SetActive(true);
  EXPECT_EQ(text->text(), "é");
  // Seven bytes but three characters, so typing ends after 0.4 s with three clicks, not seven.
  Seconds(world, 0.2);
  EXPECT_EQ(text->text(), "é🎯");
  Seconds(world, 0.2);
  EXPECT_EQ(text->text(), "é🎯!");
  EXPECT_EQ(Clicks(), 3u);
}

TEST_F(TypeWriterEffectsTest, SilentWithoutAClipOrWithSoundOffAndEmptyTextsClearTheWidget) {
  writer->LevelsDescription = {"abc"};
  // One missing clip silences the typing altogether: typeSound1 is still set, yet no click may be
  // heard.
  writer->typeSound2 = {};
  text->SetText("old");
  panel->SetActive(true);
  Seconds(world, 1);
  EXPECT_EQ(text->text(), "abc");
  panel->SetActive(false);
  writer->typeSound2 = {"type2", 0.05f};
  writer->SoundPlay = false;
  writer->LevelsDescription = {""};
  panel->SetActive(true);
  EXPECT_EQ(text->text(), "");
  EXPECT_EQ(Clicks(), 0u);
}

TEST_F(TypeWriterEffectsTest, SkipShowsTheWholeMessageAndNothingIsAppendedAfter) {
  writer->LevelsDescription = {"abcdef"};
  panel->SetActive(true);
  // Two of the six characters are out by now. The 2 s after Skip outlast the 0.8 s the other four
  // would need, so a typing run still alive would show as extra text.
  Seconds(world, 0.2);
  writer->Skip(*text, "abcdef");
  Seconds(world, 2);
  EXPECT_EQ(text->text(), "abcdef");
}

TEST_F(TypeWriterEffectsTest, AStoredChapterWithoutAnObjectiveIsReportedAndTypesNothing) {
  writer->LevelsDescription = {"only"};
  world.prefs().SetInt(keys::kCurrentChapNo, 3);
  text->SetText("kept");
  panel->SetActive(true);
  Seconds(world, 1);
  // Index 3 lies past a list of one, and the widget keeps its old text instead of being cleared.
  EXPECT_EQ(text->text(), "kept");
  EXPECT_TRUE(log.Contains("TypeWriterEffects: no objective for chapter index 3"));
}

class Typing1Test : public ::testing::Test {
 protected:
  // The component joins an active object, so its fields can only be filled after AddComponent and
  // must be in place before the first Step.
  Typing1* Briefing(std::vector<std::string> briefings) {
    engine::GameObject* object = world.CreateObject("Briefing");
    text = object->AddComponent<engine::Text>();
    auto* typing = object->AddComponent<Typing1>();
    typing->ChapBreafing = std::move(briefings);
    typing->typingDelay = 0.1f;
    return typing;
  }

  engine::LogCapture log;
  engine::World world;
  engine::Text* text = nullptr;
};

TEST_F(Typing1Test, TheStoredLevelsBriefingGrowsByWholeCharactersAfterTheStartDelay) {
  world.prefs().SetInt(keys::kCurrentLevell, 1);
  Briefing({"first", "Ça"});
  text->SetText("before");
  // The old text survives the 200 steps of the start delay and is cleared by the next one. The
  // first character takes a further typingDelay.
  Seconds(world, 2.0);
  EXPECT_EQ(text->text(), "before");
  world.Step(kFrame);
  EXPECT_EQ(text->text(), "");
  Seconds(world, 0.1);
  EXPECT_EQ(text->text(), "Ç");
  Seconds(world, 0.1);
  EXPECT_EQ(text->text(), "Ça");
  Seconds(world, 10);
  EXPECT_EQ(text->text(), "Ça");
}

TEST_F(Typing1Test, DummyTypingKeepsItsShortDelayAndOutOfRangeIndexesAreReported) {
  world.prefs().SetInt(keys::kCurrentLevell, 7);
  Typing1* typing = Briefing({"ab", "cd"});
  world.Step(kFrame);
  EXPECT_TRUE(log.Contains("Typing1: no briefing for level index 7"));
  typing->dummyTyping(1);
  // Eleven frames cover the 0.1 s delay and the clearing; two characters at 0.1 s each then fit
  // into the following 0.3 s.
  Seconds(world, 0.11);
  EXPECT_EQ(text->text(), "");
  EXPECT_FLOAT_EQ(typing->startdelay, 0.1f);
  Seconds(world, 0.3);
  EXPECT_EQ(text->text(), "cd");
  // The nearest indexes outside a list of two, one at each end.
  typing->dummyTyping(-1);
  typing->dummyTyping(2);
  EXPECT_TRUE(log.Contains("Typing1: no briefing at index 2"));
  EXPECT_TRUE(log.Contains("Typing1: no briefing at index -1"));
}

}  // namespace
}  // namespace game
