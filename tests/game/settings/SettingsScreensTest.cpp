/*
 * Checks the two settings panels with the desktop's parts replaced by recorders. A button on
 * SettingsScreen changes GameSettings, which applies the values to the audio output and the look
 * zone and hands them to the keeper, while the screen's texts show the result. BindingsScreen asks
 * a KeyBindingsEditor for the next key, rebinds the chosen control when that key arrives and
 * reports the outcome in its message. Connect is what joins GameSettings to the keeper and the
 * editor, and either may be null.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/TouchLookZone.h"
#include "engine/media/AudioOutput.h"
#include "engine/platform/Log.h"
#include "engine/ui/Text.h"
#include "game/settings/BindingsScreen.h"
#include "game/settings/GameSettings.h"
#include "game/settings/SettingsScreen.h"

namespace game {
namespace {

constexpr double kFrame = 1.0 / 60;

// Keeps every change it is handed, as the desktop's file keeper would write it.
class RecordingKeeper : public engine::SettingsKeeper {
 public:
  // Each entry is a full copy, so later changes don't alter it and the last entry is what the
  // newest change left.
  void Keep(const engine::PlayerSettings& settings) override { kept.push_back(settings); }
  std::vector<engine::PlayerSettings> kept;
};

// A world with a look zone, the settings connected to a recording keeper, and a settings screen
// with a text for each value.
class SettingsScreenTest : public ::testing::Test {
 protected:
  SettingsScreenTest() {
    zone = world.CreateObject("Look")->AddComponent<engine::TouchLookZone>();
    // Fields not set here keep their defaults, which the tests rely on: windowed, 1280 x 720 and
    // an effects volume of 1.
    engine::PlayerSettings stored;
    stored.musicVolume = 0.5f;
    stored.lookSensitivity = 0.3f;
    settings().Connect(stored, &keeper, nullptr);
    engine::GameObject* panel = world.CreateObject("SettingsPanel");
    // The panel is inactive while it is wired, so the screen does not come up before its six texts
    // are set.
    panel->SetActive(false);
    screen = panel->AddComponent<SettingsScreen>();
    // Pointers to members let one loop give each value a Text of its own.
    for (auto field : {&SettingsScreen::MusicValue, &SettingsScreen::EffectsValue, &SettingsScreen::SensitivityValue,
                       &SettingsScreen::InvertValue, &SettingsScreen::WindowModeValue,
                       &SettingsScreen::ResolutionValue}) {
      screen->*field = world.CreateObject("Value", panel)->AddComponent<engine::Text>();
    }
    panel->SetActive(true);
    world.Step(kFrame);
  }

  GameSettings& settings() { return world.Subsystem<GameSettings>(); }
  std::string Shown(engine::Handle<engine::Text> SettingsScreen::*field) { return (screen->*field)->text(); }

  engine::LogCapture log;
  engine::World world;
  RecordingKeeper keeper;
  engine::TouchLookZone* zone = nullptr;
  SettingsScreen* screen = nullptr;
};

TEST_F(SettingsScreenTest, TheStoredSettingsAreShownAndAppliedFromTheStart) {
  EXPECT_EQ(Shown(&SettingsScreen::MusicValue), "50%");
  EXPECT_EQ(Shown(&SettingsScreen::SensitivityValue), "0.3");
  EXPECT_EQ(Shown(&SettingsScreen::WindowModeValue), "Windowed");
  EXPECT_EQ(Shown(&SettingsScreen::ResolutionValue), "1280 x 720");
  EXPECT_EQ(world.Subsystem<engine::AudioOutput>().musicVolume(), 0.5f);
  EXPECT_EQ(zone->smoothing, 0.3f);
  EXPECT_TRUE(keeper.kept.empty()) << "what was read is not written back";
}

TEST_F(SettingsScreenTest, EachButtonChangesItsSettingWhichIsAppliedAndKeptAtOnce) {
  // press works the buttons, changed checks the stored values, and value and shown say which text
  // must read what.
  struct Case {
    const char* what;
    std::function<void(SettingsScreen&)> press;
    std::function<bool(const engine::PlayerSettings&)> changed;
    engine::Handle<engine::Text> SettingsScreen::*value;
    const char* shown;
  };
  // The rows start from music 0.5, effects 1 and sensitivity 0.3, so two presses on effects give
  // 0.8. The floats are compared exactly, which works because steps end on whole tenths.
  const Case cases[] = {
      {"music down", [](SettingsScreen& s) { s.MusicDown(); },
       [](const engine::PlayerSettings& p) { return p.musicVolume == 0.4f; }, &SettingsScreen::MusicValue, "40%"},
      {"effects down twice", [](SettingsScreen& s) { s.EffectsDown(); s.EffectsDown(); },
       [](const engine::PlayerSettings& p) { return p.effectsVolume == 0.8f; }, &SettingsScreen::EffectsValue, "80%"},
      {"sensitivity up", [](SettingsScreen& s) { s.SensitivityUp(); },
       [](const engine::PlayerSettings& p) { return p.lookSensitivity == 0.4f; }, &SettingsScreen::SensitivityValue,
       "0.4"},
      {"invert", [](SettingsScreen& s) { s.InvertVertical(); },
       [](const engine::PlayerSettings& p) { return p.invertVertical; }, &SettingsScreen::InvertValue, "On"},
      {"fullscreen", [](SettingsScreen& s) { s.WindowMode(); },
       [](const engine::PlayerSettings& p) { return p.fullscreen; }, &SettingsScreen::WindowModeValue, "Fullscreen"},
      {"next resolution", [](SettingsScreen& s) { s.Resolution(); },
       [](const engine::PlayerSettings& p) { return p.width == 1600 && p.height == 900; },
       &SettingsScreen::ResolutionValue, "1600 x 900"},
  };
  const engine::PlayerSettings before = settings().values();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Puts the start values back so that rows don't build on each other. The keeper is cleared
    // only afterwards, since this change can be kept too.
    settings().Change(before);
    keeper.kept.clear();
    c.press(*screen);
    EXPECT_TRUE(c.changed(settings().values()));
    // Stops the test here if nothing was kept, because back() on an empty vector is undefined.
    ASSERT_FALSE(keeper.kept.empty());
    EXPECT_EQ(keeper.kept.back(), settings().values());
    EXPECT_EQ(Shown(c.value), c.shown);
  }
  settings().Change(before);
  screen->InvertVertical();
  screen->SensitivityDown();
  EXPECT_EQ(zone->smoothing, 0.2f) << "the look follows at once";
  EXPECT_TRUE(zone->invertVertical);
  screen->MusicDown();
  EXPECT_EQ(world.Subsystem<engine::AudioOutput>().musicVolume(), 0.4f) << "the sound follows at once";
}

TEST_F(SettingsScreenTest, StepsStopAtTheEndsAndEndOnWholeTenths) {
  // Twelve steps of 0.1 overshoot both ends: from 0.5 the volume reaches 1 after five, and on the
  // way down it reaches 0 after ten.
  for (int i = 0; i < 12; ++i) screen->MusicUp();
  EXPECT_EQ(settings().values().musicVolume, 1);
  for (int i = 0; i < 12; ++i) screen->MusicDown();
  EXPECT_EQ(settings().values().musicVolume, 0);
  EXPECT_EQ(Shown(&SettingsScreen::MusicValue), "0%");
  // Adding 0.1f seven times in plain float arithmetic ends slightly above 0.7f, so this exact
  // comparison fails if the steps are not rounded to tenths.
  for (int i = 0; i < 7; ++i) screen->MusicUp();
  EXPECT_EQ(settings().values().musicVolume, 0.7f);
  // Four presses must lead back to the first size, so this count depends on how many sizes there
  // are.
  for (int i = 0; i < 4; ++i) screen->Resolution();
  EXPECT_EQ(Shown(&SettingsScreen::ResolutionValue), "1280 x 720") << "the sizes go round";
}

TEST_F(SettingsScreenTest, ASettingOutOfRangeIsRefusedWithALineAndNothingChanges) {
  const engine::PlayerSettings before = settings().values();
  // Each edit spoils one field of a valid copy, so each refusal has a single cause. NaN has its
  // own case because it compares false with both limits: a check like v < 0 || v > 1 would let it
  // through.
  for (const auto& edit : std::vector<std::function<void(engine::PlayerSettings&)>>{
           [](engine::PlayerSettings& p) { p.musicVolume = 1.5f; },
           [](engine::PlayerSettings& p) { p.effectsVolume = std::nanf(""); },
           [](engine::PlayerSettings& p) { p.lookSensitivity = -0.1f; },
           [](engine::PlayerSettings& p) { p.width = 0; }}) {
    engine::PlayerSettings changed = before;
    edit(changed);
    settings().Change(changed);
  }
  EXPECT_EQ(settings().values(), before);
  EXPECT_TRUE(keeper.kept.empty());
  EXPECT_EQ(log.Count("settings change refused"), 4);
}

// Bindings as a desktop would keep them, with the rebinding's outcome given by the test.
class ScriptedBindings : public engine::KeyBindingsEditor {
 public:
  std::vector<engine::BoundControl> controls() const override { return list; }
  // Notes the call, then acts out the outcome set in next; Unchanged and Refused leave the list
  // alone. With swappedWith {1}, Rebind(0, "r") gives Reload the old g and then ThrowGrenade the
  // r. Each control involved needs at least one key, since front() is used.
  engine::RebindResult Rebind(std::size_t control, std::string_view key) override {
    rebound.emplace_back(control, std::string(key));
    if (next.outcome == engine::RebindResult::Outcome::Bound ||
        next.outcome == engine::RebindResult::Outcome::Swapped) {
      // This has to come before the next line, which overwrites the old key being handed over.
      for (std::size_t other : next.swappedWith) list[other].keys.front() = list[control].keys.front();
      list[control].keys.front() = std::string(key);
    }
    return next;
  }
  void ResetToDefaults() override { list = defaults; }
  // Only stores the callback; a test plays the key press by calling it.
  void CaptureNextKey(std::function<void(const std::string& key)> taken) override { capture = std::move(taken); }

  // Must stay declared before list, which is initialised from it.
  const std::vector<engine::BoundControl> defaults{{"ThrowGrenade", {"g"}}, {"Reload", {"r"}}, {"Fire", {"mouse left"}}};
  std::vector<engine::BoundControl> list = defaults;
  engine::RebindResult next;
  std::vector<std::pair<std::size_t, std::string>> rebound;
  std::function<void(const std::string& key)> capture;
};

class BindingsScreenTest : public ::testing::Test {
 protected:
  BindingsScreenTest() {
    world.Subsystem<GameSettings>().Connect({}, nullptr, &bindings);
    engine::GameObject* panel = world.CreateObject("BindingsPanel");
    panel->SetActive(false);
    screen = panel->AddComponent<BindingsScreen>();
    // One row for each of the three default controls, with row i showing control i.
    for (int i = 0; i < 3; ++i) screen->Rows.push_back(world.CreateObject("Row", panel)->AddComponent<engine::Text>());
    screen->Message = world.CreateObject("Message", panel)->AddComponent<engine::Text>();
    // No step follows, so the rows and the message must be filled by the activation itself.
    panel->SetActive(true);
  }

  std::string Row(std::size_t i) { return screen->Rows[i]->text(); }
  std::string Message() { return screen->Message->text(); }

  engine::LogCapture log;
  engine::World world;
  ScriptedBindings bindings;
  BindingsScreen* screen = nullptr;
};

TEST_F(BindingsScreenTest, EveryControlIsListedWithItsKeys) {
  // The screen shows its own wording: ThrowGrenade appears as Grenade, and "mouse left" as Mouse
  // Left.
  EXPECT_EQ(Row(0), "Grenade: G");
  EXPECT_EQ(Row(1), "Reload: R");
  EXPECT_EQ(Row(2), "Fire: Mouse Left");
  EXPECT_EQ(Message(), "Press a control, then its new key");
}

TEST_F(BindingsScreenTest, APressedControlTakesTheNextKeyAndSaysWhatHappened) {
  using Outcome = engine::RebindResult::Outcome;
  struct Case {
    const char* what;
    engine::RebindResult result;
    const char* key;
    const char* message;
    const char* firstRow;
  };
  // The outcomes are scripted, so the rows check the message and the redrawn text, not how an
  // outcome is chosen. In the swap Grenade takes R and Reload gets Grenade's old G.
  const Case cases[] = {
      {"a free key", {Outcome::Bound, {}, "g"}, "t", "Grenade: T", "Grenade: T"},
      {"a swap", {Outcome::Swapped, {1}, "g"}, "r", "Grenade: R; Reload now has G", "Grenade: R"},
      {"its own key", {Outcome::Unchanged, {}, "g"}, "g", "Grenade already has G", "Grenade: G"},
      {"the app's own key", {Outcome::Refused, {}, "g"}, "F12",
       "F12 is kept for the game itself: Grenade keeps G", "Grenade: G"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Starts each case with Grenade on G again, whatever the case before it bound.
    screen->ResetToDefaults();
    bindings.next = c.result;
    screen->Rebind(0);
    EXPECT_EQ(Message(), "Press a key for Grenade");
    ASSERT_TRUE(bindings.capture);
    // Empties the stored callback as it is called, so the check above proves in the next round
    // that Rebind asked for a key again.
    std::exchange(bindings.capture, nullptr)(c.key);
    EXPECT_EQ(Message(), c.message);
    EXPECT_EQ(Row(0), c.firstRow);
  }
  screen->ResetToDefaults();
  EXPECT_EQ(Row(1), "Reload: R");
  EXPECT_EQ(Message(), "Every key is back to its default");
}

TEST_F(BindingsScreenTest, AControlOutOfRangeOrAScreenGoneIsHarmless) {
  // The three controls have indexes 0 to 2, so 3 and -1 lie just past either end.
  screen->Rebind(3);
  screen->Rebind(-1);
  EXPECT_EQ(log.Count("BindingsScreen on \"BindingsPanel\": no control"), 2);
  EXPECT_FALSE(bindings.capture);
  // Leaves a callback waiting in bindings. The screen is destroyed before the key arrives, so the
  // callback cannot count on the screen still being there.
  screen->Rebind(1);
  world.Destroy(&screen->gameObject());
  world.Step(kFrame);
  bindings.capture("x");
  EXPECT_TRUE(bindings.rebound.empty()) << "a key that comes after the screen is gone binds nothing";
}

TEST(BindingsScreenWithoutBindingsTest, SaysThereIsNothingToBind) {
  engine::World world;
  engine::GameObject* panel = world.CreateObject("BindingsPanel");
  auto* screen = panel->AddComponent<BindingsScreen>();
  screen->Message = world.CreateObject("Message", panel)->AddComponent<engine::Text>();
  // Nothing was connected to GameSettings in this world, so there is no editor and even control 0
  // only brings up the message.
  screen->Rebind(0);
  EXPECT_EQ(screen->Message->text(), "This run has no keyboard to bind");
}

}  // namespace
}  // namespace game
