#include <SDL.h>
#include <gtest/gtest.h>
// stb_image is compiled into the app tests here, for reading screenshots back.
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/HeadlessRun.h"
#include "engine/platform/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "game/settings/GameSettings.h"
#include "game/services/Services.h"
#include "sdk/ads/AppState.h"
#include "tests/app/WindowTestSupport.h"

namespace app {
namespace {

std::string ReadAll(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The app's own keys and the background, on SDL's offscreen driver (no display needed); skipped
// where no OpenGL 3.3 context can be made.
class WindowGameTest : public ::testing::Test, protected testing::WindowGameFixture {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    std::string why;
    game = Open(why);
    if (!game) GTEST_SKIP() << why;
  }

  engine::LogCapture log;
};

TEST_F(WindowGameTest, F3ShowsTheFrameTimeAndF3AgainHidesIt) {
  std::vector<bool> shown;
  sdl::LoopOptions loop;
  loop.frames = 8;
  loop.beforeFrame = [&] {
    shown.push_back(game->overlay().shown());
    if (shown.size() == 2 || shown.size() == 6) testing::PushKey(*game, SDLK_F3);
  };
  ASSERT_EQ(game->Run(loop), 0);
  EXPECT_EQ(shown, (std::vector<bool>{false, false, true, true, true, true, false, false}));
  EXPECT_NE(game->overlay().text().find(" ms per frame"), std::string::npos) << game->overlay().text();
}

TEST_F(WindowGameTest, F12SavesTheNextFrameIntoThePicturesFolderAndLogsWhere) {
  sdl::LoopOptions loop;
  loop.frames = 6;
  int frame = 0;
  loop.beforeFrame = [&] {
    if (++frame == 3) testing::PushKey(*game, SDLK_F12);
  };
  ASSERT_EQ(game->Run(loop), 0);
  std::vector<std::filesystem::path> shots;
  for (const auto& entry : std::filesystem::directory_iterator(folder.path() / "pictures")) shots.push_back(entry.path());
  ASSERT_EQ(shots.size(), 1u);
  EXPECT_TRUE(shots[0].filename().string().starts_with("redoubt-")) << shots[0];
  EXPECT_EQ(shots[0].extension(), ".png");
  EXPECT_GT(std::filesystem::file_size(shots[0]), 1000u);
  EXPECT_EQ(log.Count("screenshot saved to " + shots[0].string()), 1);
}

// After a resize the pointer maps onto the new layout: a click on the button where it now lies
// presses it.
TEST_F(WindowGameTest, AClickAfterAResizeLandsWhereTheButtonNowIs) {
  sdl::LoopOptions loop;
  loop.frames = 10;
  int frame = 0;
  SDL_Point before{-1, -1}, after{-1, -1};
  loop.beforeFrame = [&] {
    ++frame;
    if (frame == 3) {
      before = testing::WindowPointOf(*game, "Canvas/Accept");
      SDL_SetWindowSize(SDL_GetWindowFromID(game->window().window().id()), 1280, 720);
    }
    if (frame == 6) {
      after = testing::WindowPointOf(*game, "Canvas/Accept");
      testing::PushClick(*game, after);
    }
  };
  ASSERT_EQ(game->Run(loop), 0);
  ASSERT_EQ(game->window().window().windowSize().x, 1280) << "this video driver does not resize";
  EXPECT_EQ(before.x, 320);
  EXPECT_EQ(after.x, 640);
  const engine::GameObject* remember = game->world().Find("Canvas/Remember");
  ASSERT_NE(remember, nullptr);
  EXPECT_TRUE(remember->GetComponent<engine::Toggle>()->isOn());
}

// While minimised no frame runs and the away time is no game time; the ads SDK hears the app go
// to the background and come back.
TEST_F(WindowGameTest, MinimisedTheGameStandsStillAndTheServicesHearIt) {
  std::vector<sdk::AppState> heard;
  game->world().Subsystem<game::Services>().ads().appStateNotifier().Subscribe(
      [&](sdk::AppState state) { heard.push_back(state); });
  const Uint32 window = game->window().window().id();
  const auto pushWindowEvent = [window](Uint8 kind) {
    SDL_Event event{};
    event.window.type = SDL_WINDOWEVENT;
    event.window.windowID = window;
    event.window.event = kind;
    SDL_PushEvent(&event);
  };
  double timeAway = -1;
  std::int64_t framesAway = -1;
  std::vector<double> times;
  sdl::LoopOptions loop;
  loop.frames = 8;
  loop.beforeFrame = [&] {
    times.push_back(game->world().time().time);
    if (times.size() == 3) pushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
  };
  loop.onForegroundChange = [&](bool foreground) {
    if (foreground) return;
    timeAway = game->world().time().time;
    framesAway = game->world().time().frameCount;
    // Back after a quarter of a second, from SDL's timer thread.
    SDL_AddTimer(
        250,
        [](Uint32, void* id) -> Uint32 {
          SDL_Event event{};
          event.window.type = SDL_WINDOWEVENT;
          event.window.windowID = static_cast<Uint32>(reinterpret_cast<std::uintptr_t>(id));
          event.window.event = SDL_WINDOWEVENT_RESTORED;
          SDL_PushEvent(&event);
          return 0;
        },
        reinterpret_cast<void*>(static_cast<std::uintptr_t>(window)));
  };
  ASSERT_EQ(game->Run(loop), 0);
  ASSERT_EQ(times.size(), 8u);
  ASSERT_GE(framesAway, 0) << "the window never went to the background";
  EXPECT_EQ(framesAway, 3) << "the frame that pushed the minimise ran, then none while away";
  // times[3] is the time before the first frame after the return, times[4] after it.
  EXPECT_EQ(times[3], timeAway);
  EXPECT_LT(times[4] - timeAway, 0.2) << "the quarter second away is no game time";
  EXPECT_EQ(heard, (std::vector<sdk::AppState>{sdk::AppState::Background, sdk::AppState::Foreground}));
}

TEST_F(WindowGameTest, TheGamesSettingAndBindingChangesAreWrittenAndFollowedAtOnce) {
  game::GameSettings& settings = game->world().Subsystem<game::GameSettings>();
  engine::PlayerSettings changed = settings.values();
  changed.musicVolume = 0.3f;
  changed.width = 800;
  changed.height = 450;
  settings.Change(changed);
  const std::filesystem::path config = folder.path() / "config" / "redoubt";
  std::string error;
  const std::optional<Settings> written = Settings::Parse(ReadAll(config / "settings.json"), error);
  ASSERT_TRUE(written) << error;
  EXPECT_EQ(written->musicVolume, 0.3f);
  EXPECT_EQ(written->width, 800);
  EXPECT_EQ(written->volume, Settings{}.volume) << "the keys the game does not change stay";
  sdl::LoopOptions loop;
  loop.frames = 2;
  ASSERT_EQ(game->Run(loop), 0);
  EXPECT_EQ(game->window().window().windowSize(), engine::Vector2(800, 450)) << "the window follows at once";

  ASSERT_NE(settings.bindings(), nullptr);
  EXPECT_EQ(settings.bindings()->Rebind(4, "T").outcome, engine::RebindResult::Outcome::Bound);
  EXPECT_EQ(game->input().bindings().For("t").size(), 1u) << "the input follows at once";
  const std::optional<sdl::Bindings> stored = sdl::Bindings::Parse(ReadAll(config / "bindings.json"), error);
  ASSERT_TRUE(stored) << error;
  EXPECT_EQ(*stored, game->input().bindings());
  settings.bindings()->ResetToDefaults();
  EXPECT_EQ(*sdl::Bindings::Parse(ReadAll(config / "bindings.json"), error), sdl::Bindings::Defaults());
}

// `--screenshot FILE --frames 1`: the picture of the first frame that shows the first scene (the
// panel's grey Accept button in the middle of a black screen), not the empty frame before it.
TEST(WindowScreenshotTest, OneFrameIsThePictureOfTheFirstScene) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  testing::WindowGameFixture fixture;
  const std::filesystem::path shot = fixture.folder.path() / "first.png";
  std::string why;
  fixture.game = fixture.Open(why, [&](CommandLine& line) {
    line.window.screenshot = shot;
    line.options.frames = 1;
  });
  if (!fixture.game) GTEST_SKIP() << why;
  ASSERT_EQ(fixture.game->Run(), 0);
  int width = 0, height = 0, channels = 0;
  unsigned char* pixels = stbi_load(shot.c_str(), &width, &height, &channels, 3);
  ASSERT_NE(pixels, nullptr) << shot << " is not a PNG";
  const unsigned char* centre = pixels + (static_cast<std::size_t>(height / 2) * width + width / 2) * 3;
  const int brightness = centre[0] + centre[1] + centre[2];
  stbi_image_free(pixels);
  EXPECT_GT(brightness, 3 * 150) << "the middle of the picture is not the button";
}

// The player's test level in a window: losing the focus in play pauses the mission as the pause
// key would, and the sound follows "mute when unfocused".
class WindowFocusTest : public ::testing::Test, protected testing::WindowGameFixture {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    std::string why;
    game = Open(why, [](CommandLine& line) {
      line.options.contentDir = DefaultContentDir();
      line.options.sceneFile = DefaultContentDir() / ".." / "tests/game/player/scenes/PlayerLevel.json";
    });
    if (!game) GTEST_SKIP() << why;
  }

  void PushFocus(Uint8 kind) {
    SDL_Event event{};
    event.window.type = SDL_WINDOWEVENT;
    event.window.windowID = game->window().window().id();
    event.window.event = kind;
    SDL_PushEvent(&event);
  }

  // Plays from the objective screen once the level is there, loses the focus (or is hidden) two
  // frames later and, when `back`, gets it (or is shown) two frames after that.
  void Play(bool back, Uint8 away = SDL_WINDOWEVENT_FOCUS_LOST, Uint8 comeBack = SDL_WINDOWEVENT_FOCUS_GAINED) {
    int frame = 0;
    int playedAt = -1;
    sdl::LoopOptions loop;
    loop.frames = 16;
    loop.beforeFrame = [&] {
      ++frame;
      if (playedAt < 0) {
        if (engine::GameObject* play = game->world().Find("Mission/HUD/Objective/Play")) {
          play->GetComponent<engine::Button>()->Press();
          playedAt = frame;
        }
      }
      if (playedAt > 0 && frame == playedAt + 2) {
        PushFocus(away);
        mutedAsAwayCame = game->audio().paused();
      }
      if (playedAt > 0 && back && frame == playedAt + 4) PushFocus(comeBack);
    };
    ASSERT_EQ(game->Run(loop), 0);
    ASSERT_GT(playedAt, 0) << "the level never came";
    ASSERT_LT(playedAt, 10) << "too late to see the focus change";
  }

  engine::LogCapture log;
  bool mutedAsAwayCame = false;
};

TEST_F(WindowFocusTest, LosingTheFocusInPlayPausesTheMissionAndMutesTheSound) {
  Play(false);
  EXPECT_TRUE(game->world().Find("Mission/HUD/PausePanel")->activeSelf());
  EXPECT_EQ(game->world().time().timeScale, 0);
  ASSERT_TRUE(game->audio().hasDevice());
  EXPECT_TRUE(game->audio().paused());
}

TEST_F(WindowFocusTest, WithoutMuteWhenUnfocusedTheSoundPlaysOn) {
  engine::PlayerSettings settings = game->world().Subsystem<game::GameSettings>().values();
  settings.muteWhenUnfocused = false;
  game->world().Subsystem<game::GameSettings>().Change(settings);
  Play(false);
  ASSERT_TRUE(game->audio().hasDevice());
  EXPECT_FALSE(game->audio().paused());
}

// A browser tab behind another runs no frames: the sound must stop as the event is sent, not at a
// next frame that only comes once the tab is back.
TEST_F(WindowFocusTest, AHiddenPageIsSilencedAtOnceAndItsMissionPauses) {
  Play(false, SDL_WINDOWEVENT_HIDDEN);
  ASSERT_TRUE(game->audio().hasDevice());
  EXPECT_TRUE(mutedAsAwayCame);
  EXPECT_TRUE(game->world().Find("Mission/HUD/PausePanel")->activeSelf());
  EXPECT_EQ(game->world().time().timeScale, 0);
}

TEST_F(WindowFocusTest, ShownAgainTheSoundComesBackAndTheMissionStaysPaused) {
  Play(true, SDL_WINDOWEVENT_HIDDEN, SDL_WINDOWEVENT_SHOWN);
  EXPECT_TRUE(game->world().Find("Mission/HUD/PausePanel")->activeSelf());
  ASSERT_TRUE(game->audio().hasDevice());
  EXPECT_FALSE(game->audio().paused());
}

TEST_F(WindowFocusTest, TheFocusBackUnmutesButTheMissionStaysPaused) {
  Play(true);
  EXPECT_TRUE(game->world().Find("Mission/HUD/PausePanel")->activeSelf());
  EXPECT_EQ(game->world().time().timeScale, 0);
  ASSERT_TRUE(game->audio().hasDevice());
  EXPECT_FALSE(game->audio().paused());
}

}  // namespace
}  // namespace app
