/*
 * Runs the energy keeper inside small scenes and checks how it shows, caps and refills the energy
 * held in the preference store. A test writes energy, flag or start time through prefs(), opens a
 * scene, moves the wall clock if time matters, steps frames and reads back the store and the
 * gauges. In the main menu, energy below ten sets kPoweAdded and stores a start time, and the
 * first frame more than an hour after that start fills it to ten. A changed clock or store value
 * takes effect only when a further frame is stepped.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/Platform.h"
#include "engine/core/World.h"
#include "engine/loading/ContentLibrary.h"
#include "engine/loading/SceneManager.h"
#include "engine/platform/Log.h"
#include "engine/platform/ManualClock.h"
#include "engine/Platform.h"
#include "engine/loading/ContentLibrary.h"
#include "engine/loading/SceneManager.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/GameComponents.h"
#include "game/progress/GameManager.h"
#include "game/progress/Keys.h"
#include "tests/engine/loading/SceneFixture.h"
#include "tests/game/progress/FreshGameManager.h"

namespace game {
namespace {

constexpr double kFrame = 1.0 / 60;
// Stepping frames does not move this wall clock; it stays at noon until a test sets it, so stored
// start times can be compared as exact texts.
constexpr engine::LocalDateTime kNoon{2024, 5, 1, 12, 0, 0};

// Two energy gauges, each with its text, and the energy keeper that shows them.
constexpr const char* kEnergyScene = R"({"objects": [
  {"name": "Canvas", "children": [
    {"name": "Gauge0", "components": [{"type": "Slider", "maxValue": 10}]},
    {"name": "Gauge1", "components": [{"type": "Slider", "maxValue": 10}]},
    {"name": "Text0", "components": [{"type": "Text"}]},
    {"name": "Text1", "components": [{"type": "Text"}]}
  ]},
  {"name": "Power", "components": [{"type": "PowerManager",
    "PowerImage": ["#Canvas/Gauge0:Slider", "#Canvas/Gauge1:Slider"],
    "PowerText": ["#Canvas/Text0:Text", "#Canvas/Text1:Text"]}]}
]})";

// The platform owns the clock, and the caller gets a plain pointer for setting it, valid only as
// long as that owner keeps the clock. The pointer is taken before the move, which leaves `manual`
// empty.
engine::Platform PlatformWithClock(engine::ManualClock*& clock) {
  engine::Platform platform = engine::Platform::Isolated();
  auto manual = std::make_unique<engine::ManualClock>(kNoon);
  clock = manual.get();
  platform.clock = std::move(manual);
  return platform;
}

engine::LocalDateTime At(int hour, int minute, int second) { return {2024, 5, 1, hour, minute, second}; }

// The main menu and a mission scene holding the same energy display, in a world whose wall clock
// the test sets. Energy has already been granted once, unless a test says otherwise.
class PowerManagerTest : public ::testing::Test {
 protected:
  PowerManagerTest() {
    folder.Write("scenes/MainMenu.json", kEnergyScene);
    folder.Write("scenes/Level11.json", kEnergyScene);
    RegisterGameComponents(content.components());
    scenes.Configure(content, {"MainMenu", "Level11"});
    // With this flag at 0 the first menu start would grant full energy over the amount a test has
    // set.
    prefs().SetInt(keys::kPowerNew, 1);
  }

  // The scene joins at the end of this frame; its first own frame is the next.
  void Open(const std::string& sceneName) {
    // A failed ASSERT_ leaves only this function, not the test that called it.
    ASSERT_TRUE(scenes.LoadScene(sceneName));
    world.Step(kFrame);
    ASSERT_EQ(world.activeSceneName(), sceneName);
  }
  void Frame() { world.Step(kFrame); }

  engine::PreferenceStore& prefs() { return world.prefs(); }
  int Power() { return prefs().GetInt(keys::kPower); }
  // Joins text and gauge so that one comparison covers both. They can differ: energy 14 reads
  // "14/10" while the slider stops at its maxValue of 10.
  std::string Shown(int index) {
    const std::string text = world.Find("Canvas/Text" + std::to_string(index))->GetComponent<engine::Text>()->text();
    const float gauge = world.Find("Canvas/Gauge" + std::to_string(index))->GetComponent<engine::Slider>()->value();
    return text + " on a gauge at " + std::to_string(static_cast<int>(gauge));
  }

  engine::LogCapture log;
  // Has to be declared before `world`, whose initializer fills it in through PlatformWithClock;
  // declared later, its own nullptr would overwrite that pointer. In the same way `folder` comes
  // before `content`, which takes its root.
  engine::ManualClock* clock = nullptr;
  engine::testing::ContentFolder folder;
  engine::ContentLibrary content{folder.root()};
  engine::World world{PlatformWithClock(clock)};
  engine::SceneManager& scenes = world.Subsystem<engine::SceneManager>();
  testing::FreshGameManager progress{world};
};

TEST_F(PowerManagerTest, FirstStartGrantsFullEnergyOnceAndStartsNoRefill) {
  prefs().SetInt(keys::kPowerNew, 0);
  Open("MainMenu");
  Frame();
  EXPECT_EQ(Power(), 10);
  EXPECT_EQ(prefs().GetInt(keys::kPowerNew), 1);
  EXPECT_EQ(Shown(0), "10/10 on a gauge at 10");
  EXPECT_EQ(Shown(1), "10/10 on a gauge at 10");
  EXPECT_EQ(prefs().GetInt(keys::kPoweAdded), 0);
  EXPECT_FALSE(prefs().HasKey(keys::kLastEnergyFill));

  // The flag is now 1, so opening the menu again must leave 3 as it is instead of granting ten a
  // second time.
  prefs().SetInt(keys::kPower, 3);
  Open("MainMenu");
  Frame();
  EXPECT_EQ(Power(), 3);
  EXPECT_EQ(Shown(1), "3/10 on a gauge at 3");
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(PowerManagerTest, EnergyRefillsToFullAtTheFirstMenuFrameMoreThanAnHourAfterItFellBelowTen) {
  prefs().SetInt(keys::kPower, 5);
  Open("MainMenu");
  Frame();
  EXPECT_EQ(prefs().GetInt(keys::kPoweAdded), 1);
  EXPECT_EQ(prefs().GetString(keys::kLastEnergyFill), "2024-05-01 12:00:00");

  // Exactly 3600 seconds after the start is not yet enough; the refill comes at 3601.
  clock->Set(At(13, 0, 0));
  Frame();
  EXPECT_EQ(Power(), 5);
  EXPECT_EQ(prefs().GetInt(keys::kPoweAdded), 1);

  clock->Set(At(13, 0, 1));
  Frame();
  EXPECT_EQ(Power(), 10);
  EXPECT_EQ(prefs().GetInt(keys::kPoweAdded), 0);
  EXPECT_EQ(Shown(0), "10/10 on a gauge at 10");
  EXPECT_FALSE(GameManager::Instance().RefilPower);

  // The next drop starts a period of its own.
  clock->Set(At(13, 30, 0));
  prefs().SetInt(keys::kPower, 2);
  Frame();
  // Counted from the old start at 12:00, 90 minutes would have passed and this frame would have
  // refilled the energy. The refill cleared kPoweAdded, so a new start is stored instead.
  EXPECT_EQ(prefs().GetString(keys::kLastEnergyFill), "2024-05-01 13:30:00");
  EXPECT_EQ(Power(), 2);
}

TEST_F(PowerManagerTest, AClockTurnedBackDelaysTheRefillAndOneTurnedForwardBringsItAtOnce) {
  prefs().SetInt(keys::kPower, 5);
  Open("MainMenu");
  Frame();
  clock->Set({2024, 4, 30, 12, 0, 0});
  Frame();
  clock->Set(At(13, 0, 0));
  Frame();
  // Had the backward step moved the start to 30 April, 25 hours would have passed by now and
  // energy would be 10. It is still 5 because the start stayed at noon on 1 May, exactly one hour
  // ago.
  EXPECT_EQ(Power(), 5);
  clock->Set({2024, 6, 1, 9, 0, 0});
  Frame();
  EXPECT_EQ(Power(), 10);
}

TEST_F(PowerManagerTest, EnergyAboveTenIsCutToTenOnTheFirstMenuFrame) {
  prefs().SetInt(keys::kPower, 14);
  Open("MainMenu");
  Frame();
  EXPECT_EQ(Power(), 10);
  // The gauges showed the energy before the cut; they follow on the next frame.
  EXPECT_EQ(Shown(0), "14/10 on a gauge at 10");
  Frame();
  EXPECT_EQ(Shown(0), "10/10 on a gauge at 10");
  // Energy cut to ten is not below ten, so no period begins.
  EXPECT_EQ(prefs().GetInt(keys::kPoweAdded), 0);
}

TEST_F(PowerManagerTest, OutsideTheMainMenuEnergyIsNeitherCutNorRefilled) {
  prefs().SetInt(keys::kPower, 14);
  Open("Level11");
  for (int frame = 0; frame < 3; ++frame) Frame();
  EXPECT_EQ(Power(), 14);

  prefs().SetInt(keys::kPower, 5);
  prefs().SetInt(keys::kPoweAdded, 1);
  // At noon this start is two hours old, so a refill is due, yet frames in the mission scene leave
  // both energy and flag alone.
  prefs().SetString(keys::kLastEnergyFill, "2024-05-01 10:00:00");
  for (int frame = 0; frame < 3; ++frame) Frame();
  EXPECT_EQ(Power(), 5);
  EXPECT_EQ(prefs().GetInt(keys::kPoweAdded), 1);

  // The period ran on while the mission was played.
  Open("MainMenu");
  Frame();
  EXPECT_EQ(Power(), 10);
}

TEST_F(PowerManagerTest, EnergyRaisedByOtherMeansKeepsTheRunningPeriod) {
  prefs().SetInt(keys::kPower, 4);
  Open("MainMenu");
  Frame();

  clock->Set(At(12, 30, 0));
  prefs().SetInt(keys::kPower, 9);
  Frame();
  EXPECT_EQ(prefs().GetString(keys::kLastEnergyFill), "2024-05-01 12:00:00");

  clock->Set(At(12, 40, 0));
  prefs().SetInt(keys::kPower, 12);
  Frame();
  EXPECT_EQ(Power(), 10);
  // Cutting 12 to 10 does not end the period: the flag stays set and the 12:00 start stays in
  // force. At 13:20 it is 80 minutes old, which is why the drop to 6 is refilled in the same
  // frame.
  EXPECT_EQ(prefs().GetInt(keys::kPoweAdded), 1);

  // Dropping again past the old start's hour refills at once.
  clock->Set(At(13, 20, 0));
  prefs().SetInt(keys::kPower, 6);
  Frame();
  EXPECT_EQ(Power(), 10);
}

TEST_F(PowerManagerTest, AnUnreadableStartTimeStartsANewPeriodNowWithOneLogLine) {
  // Among these are another date order, a day that February does not have, a time without seconds
  // and a plain word.
  const char* unreadable[] = {"", "05/01/2024 12:00:00", "2024-02-30 12:00:00", "2024-05-01 12:00", "later"};
  Open("MainMenu");
  for (const char* text : unreadable) {
    SCOPED_TRACE(text);
    log.Clear();
    // The previous round left the clock at 13:00:01, so it goes back to noon for the new period to
    // start at the expected time.
    clock->Set(kNoon);
    prefs().SetInt(keys::kPower, 5);
    prefs().SetInt(keys::kPoweAdded, 1);
    prefs().SetString(keys::kLastEnergyFill, text);
    Frame();
    EXPECT_EQ(prefs().GetString(keys::kLastEnergyFill), "2024-05-01 12:00:00");
    EXPECT_EQ(prefs().GetInt(keys::kPoweAdded), 1);
    EXPECT_EQ(log.Count("\"lastEnergyFill\""), 1);

    // The replacement start counts like any other: nothing at exactly one hour, full energy a
    // second later.
    clock->Set(At(13, 0, 0));
    Frame();
    EXPECT_EQ(Power(), 5);
    clock->Set(At(13, 0, 1));
    Frame();
    EXPECT_EQ(Power(), 10);
    // The bad text was overwritten in the first frame, so the later frames find a readable start
    // and add no line.
    EXPECT_EQ(log.Lines().size(), 1u);
  }
}

TEST_F(PowerManagerTest, GaugesWithoutATextAreReportedOnceAndStillShowTheEnergy) {
  // Replaces the menu scene written by the fixture, which works because the file is read when
  // Open() loads it. Two gauges now face a single text.
  folder.Write("scenes/MainMenu.json", R"({"objects": [
    {"name": "Gauge0", "components": [{"type": "Slider", "maxValue": 10}]},
    {"name": "Gauge1", "components": [{"type": "Slider", "maxValue": 10}]},
    {"name": "Text0", "components": [{"type": "Text"}]},
    {"name": "Power", "components": [{"type": "PowerManager",
      "PowerImage": ["#Gauge0:Slider", "#Gauge1:Slider"], "PowerText": ["#Text0:Text"]}]}
  ]})");
  prefs().SetInt(keys::kPower, 10);
  Open("MainMenu");
  // Changing the energy after opening shows that the display keeps following the store despite the
  // mismatch, including Gauge1, which has no text.
  prefs().SetInt(keys::kPower, 7);
  for (int frame = 0; frame < 3; ++frame) Frame();
  EXPECT_EQ(world.Find("Text0")->GetComponent<engine::Text>()->text(), "7/10");
  EXPECT_EQ(world.Find("Gauge1")->GetComponent<engine::Slider>()->value(), 7);
  // Several frames have run by now, so a report made in each frame would show up here as more than
  // one line.
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_TRUE(log.Contains("PowerManager on \"Power\": 2 energy gauges but only 1 energy texts"));
}

}  // namespace
}  // namespace game
