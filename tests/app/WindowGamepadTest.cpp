/*
 * Drives a windowed game with synthetic controller events and checks that they reach the menu
 * focus, the touch controls and the pause panel. Each test opens a game, then works from the
 * loop's beforeFrame callback, which reads the state the earlier frames left and queues input for
 * later ones. Expectations are therefore tied to frame numbers, and moving a push moves the
 * entries that show its effect.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/HeadlessRun.h"
#include "engine/input/TouchControls.h"
#include "engine/input/TouchLookZone.h"
#include "engine/rendering/MenuFocus.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "tests/app/WindowTestSupport.h"

namespace app {
namespace {

void PushPadButton(SDL_GameControllerButton button) {
  // Down and up are queued back to back, so the whole press is over before another frame is run.
  for (const Uint32 type : {SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLERBUTTONUP}) {
    SDL_Event event{};
    event.cbutton.type = type;
    event.cbutton.timestamp = SDL_GetTicks();
    event.cbutton.button = static_cast<Uint8>(button);
    event.cbutton.state = type == SDL_CONTROLLERBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    SDL_PushEvent(&event);
  }
}

void PushPadAxis(SDL_GameControllerAxis axis, Sint16 value) {
  SDL_Event event{};
  event.caxis.type = SDL_CONTROLLERAXISMOTION;
  event.caxis.timestamp = SDL_GetTicks();
  event.caxis.axis = static_cast<Uint8>(axis);
  event.caxis.value = value;
  SDL_PushEvent(&event);
}

// Gamepad events pushed into SDL's queue reach the game through the window's loop.
class WindowGamepadTest : public ::testing::Test, protected testing::WindowGameFixture {
 protected:
  // GTEST_SKIP returns from this helper only, not from the test that called it, so a test must
  // check `game` itself before using it. The 0 passed to setenv keeps a video driver already
  // chosen in the environment.
  void OpenOn(const std::function<void(CommandLine&)>& adjust = {}) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    std::string why;
    game = Open(why, adjust);
    if (!game) GTEST_SKIP() << why;
  }
};

TEST_F(WindowGamepadTest, InAMenuTheDpadWalksTheFocusAndAPresses) {
  OpenOn();
  if (!game) return;
  std::vector<std::string> focused;
  int frame = 0;
  sdl::LoopOptions loop;
  loop.frames = 10;
  loop.beforeFrame = [&] {
    const engine::GameObject* object = game->world().Subsystem<engine::MenuFocus>().focused();
    const engine::GameObject* remember = game->world().Find("Canvas/Remember");
    const bool on = remember && remember->GetComponent<engine::Toggle>()->isOn();
    // Sampled before the push below, so a press shows up in the next entry at the earliest.
    focused.push_back((object ? object->name() : "") + (on ? ", on" : ""));
    // A shows the focus, A again presses Accept (which flips Remember), then left and A flip it back.
    const SDL_GameControllerButton presses[] = {SDL_CONTROLLER_BUTTON_A, SDL_CONTROLLER_BUTTON_A,
                                                SDL_CONTROLLER_BUTTON_DPAD_LEFT, SDL_CONTROLLER_BUTTON_A};
    // Frames 2, 4, 6 and 8 send presses 0 to 3; the odd frames between them let each press take
    // effect. The `< 4` keeps the index inside the array should the loop be made longer.
    if (frame >= 2 && frame % 2 == 0 && frame / 2 - 1 < 4) PushPadButton(presses[frame / 2 - 1]);
    ++frame;
  };
  ASSERT_EQ(game->Run(loop), 0);
  // The push at index 2 shows as "Accept" at 3, the one at 4 as "on" at 5, left at 6 as "Remember"
  // at 7, and the last A at 8 clears the toggle at 9.
  EXPECT_EQ(focused, (std::vector<std::string>{"", "", "", "Accept", "Accept", "Accept, on", "Accept, on",
                                               "Remember, on", "Remember, on", "Remember"}));
}

TEST_F(WindowGamepadTest, InPlayTheTriggerFiresTheStickLooksAndStartPauses) {
  OpenOn([](CommandLine& line) {
    line.options.contentDir = DefaultContentDir();
    line.options.sceneFile = DefaultContentDir() / ".." / "tests/game/player/scenes/PlayerLevel.json";
  });
  if (!game) return;
  engine::World& world = game->world();
  int frame = 0, playedAt = -1;
  bool fired = false;
  engine::Vector2 look;
  sdl::LoopOptions loop;
  loop.frames = 20;
  loop.beforeFrame = [&] {
    ++frame;
    // The level takes some frames to appear, so later steps count from the frame in which Play was
    // found and pressed.
    if (playedAt < 0) {
      if (engine::GameObject* play = world.Find("Mission/HUD/Objective/Play")) {
        play->GetComponent<engine::Button>()->Press();
        playedAt = frame;
      }
      return;
    }
    if (frame == playedAt + 2) {
      // One event per axis is enough: the trigger and stick must still count as held two frames
      // later, with nothing sent in between.
      PushPadAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
      PushPadAxis(SDL_CONTROLLER_AXIS_RIGHTX, 32767);
    }
    if (frame == playedAt + 4) {
      fired = world.Subsystem<engine::TouchControls>().Button("Fire").held;
      look = world.Find("Mission/HUD/Controls/TouchLook")->GetComponent<engine::TouchLookZone>()->lookDelta();
      PushPadAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0);
      PushPadAxis(SDL_CONTROLLER_AXIS_RIGHTX, 0);
      PushPadButton(SDL_CONTROLLER_BUTTON_START);
    }
  };
  ASSERT_EQ(game->Run(loop), 0);
  ASSERT_GT(playedAt, 0) << "the level never came";
  // Found at frame 11 at the latest, the pad is released and Start pushed by frame 15, which
  // leaves frames of the 20 for the pause to show.
  ASSERT_LT(playedAt, 12) << "too late to see the pad";
  EXPECT_TRUE(fired);
  EXPECT_GT(look.x, 0);
  EXPECT_TRUE(world.Find("Mission/HUD/PausePanel")->activeSelf());
  EXPECT_EQ(world.time().timeScale, 0);
}

}  // namespace
}  // namespace app
