/*
 * Runs a SceneManager inside a World, one frame at a time, against scene files in a temporary
 * folder. A switch takes effect at the end of a frame, so the tests ask for a scene, step the
 * world and then look at its active scene and objects. They cover direct switches, refusals, and
 * the progress and pace of background loads, both in repeatable mode and as a window runs them. In
 * the failing cases the old scene has to stay.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/core/World.h"
#include "engine/loading/ContentLibrary.h"
#include "engine/loading/SceneManager.h"
#include "engine/platform/Log.h"
#include "engine/ui/Text.h"
#include "tests/engine/loading/SceneFixture.h"

namespace engine {
namespace {

// Seconds in a frame at 60 frames a second, about 0.0167.
constexpr double kFrame = 1.0 / 60;

class SceneManagerTest : public ::testing::Test {
 protected:
  // The order in build.json gives the positions LoadScene takes: Consent is 0 and Broken is 3, so
  // 7 is past the end. The list has to be written before ConfigureFromContent; a scene file may
  // still change later, as one test does with Splash.json.
  SceneManagerTest() {
    folder.Write("scenes/Consent.json", R"({"objects": [{"name": "ConsentPanel"}]})");
    folder.Write("scenes/Splash.json", R"({"objects": [{"name": "SplashPanel"}]})");
    folder.Write("scenes/Broken.json", R"({"objects": [{"name": "X", "components": [{"type": "Nope"}]}]})");
    folder.Write("scenes/build.json", R"({"scenes": ["Consent", "Splash", "MainMenu", "Broken"]})");
    std::string big = R"({"objects": [)";
    for (int i = 0; i < 500; ++i) {
      // The first row gets no comma before it and the later ones do. The raw text is cut after
      // "Row" to let the number in, which gives Row0 to Row499.
      big += std::string(i ? "," : "") + R"({"name": "Row)" + std::to_string(i) +
             R"(", "components": [{"type": "Text", "text": "row"}]})";
    }
    folder.Write("scenes/MainMenu.json", big + "]}");
    EXPECT_TRUE(scenes.ConfigureFromContent(content));
    // Repeatable mode goes by counted steps, so the frames a load takes do not depend on the
    // machine's speed. The window tests turn it off.
    scenes.SetRepeatable(true);
  }

  // Steps frames as a window runs them, the file being read meanwhile on the worker thread, until
  // `load` is done; `eachFrame` looks at the world after each.
  template <class EachFrame>
  void StepAsAWindowUntilDone(const SceneLoad& load, EachFrame eachFrame) {
    // The cap ends a load that does not finish, so the caller's check of isDone fails instead of
    // the run hanging. The sleep leaves the worker thread time to read the file.
    for (int frame = 0; frame < 20000 && !load.isDone(); ++frame) {
      world.Step(kFrame);
      eachFrame();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }

  testing::ContentFolder folder;
  ContentLibrary content{folder.root()};
  World world;
  // Refers to a subsystem owned by world, so world has to be declared before it.
  SceneManager& scenes = world.Subsystem<SceneManager>();
  LogCapture log;
};

// LoadScene by itself changes nothing that can be seen; the following Step makes the switch. In
// the second half AdManager is marked to be kept and comes through at the same address, while the
// old scene's panel is gone.
TEST_F(SceneManagerTest, SwitchByPositionOrNameTakesEffectAtTheEndOfTheFrame) {
  EXPECT_TRUE(scenes.LoadScene(0));
  EXPECT_EQ(world.Find("ConsentPanel"), nullptr);
  world.Step(kFrame);
  EXPECT_EQ(world.activeSceneName(), "Consent");
  EXPECT_NE(world.Find("ConsentPanel"), nullptr);

  GameObject* survivor = world.CreateObject("AdManager");
  world.DontDestroyOnLoad(*survivor);
  EXPECT_TRUE(scenes.LoadScene("Splash"));
  world.Step(kFrame);
  EXPECT_EQ(world.activeSceneName(), "Splash");
  EXPECT_EQ(world.Find("ConsentPanel"), nullptr);
  EXPECT_EQ(world.Find("AdManager"), survivor);
}

// The build list line is expected twice, once from LoadScene and once from LoadSceneAsync, both
// asked for Level99. Broken is in the list, so it is its content that is refused, and that is
// already known when LoadScene returns.
TEST_F(SceneManagerTest, NamesOutsideTheBuildListAndBrokenScenesAreRefusedAndTheSceneStays) {
  scenes.LoadScene("Consent");
  world.Step(kFrame);
  EXPECT_FALSE(scenes.LoadScene("Level99"));
  EXPECT_FALSE(scenes.LoadScene(7));
  EXPECT_EQ(scenes.LoadSceneAsync("Level99"), nullptr);
  EXPECT_FALSE(scenes.LoadScene("Broken"));
  world.Step(kFrame);
  EXPECT_EQ(world.activeSceneName(), "Consent");
  EXPECT_NE(world.Find("ConsentPanel"), nullptr);
  EXPECT_EQ(log.Count("is not in the build list"), 2);
  EXPECT_TRUE(log.Contains("no scene at build position 7"));
  EXPECT_TRUE(log.Contains("Broken.json: object \"X\", field \"components\", unknown component type \"Nope\""));
}

TEST_F(SceneManagerTest, BackgroundLoadReportsProgressBelowPointNineThenReplacesTheScene) {
  scenes.LoadScene("Splash");
  world.Step(kFrame);
  std::shared_ptr<SceneLoad> load = scenes.LoadSceneAsync("MainMenu");
  ASSERT_NE(load, nullptr);
  std::vector<float> seen;
  for (int frame = 0; frame < 1000 && !load->isDone(); ++frame) {
    // Sampled before the Step, while the load is not done, so the value 1 does not get into the
    // list and the last sample can be held to 0.9 at most.
    seen.push_back(load->progress());
    world.Step(kFrame);
    // The frame that completes the load has already switched, so the old name is expected just
    // while the load is unfinished.
    if (!load->isDone()) {
      EXPECT_EQ(world.activeSceneName(), "Splash");
    }
  }
  ASSERT_TRUE(load->isDone());
  EXPECT_EQ(load->progress(), 1);
  EXPECT_EQ(world.activeSceneName(), "MainMenu");
  EXPECT_NE(world.Find("Row499"), nullptr);
  EXPECT_EQ(world.Find("SplashPanel"), nullptr);
  EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
  EXPECT_LE(seen.back(), 0.9f);
  // Counts the samples taken in the middle of the build, leaving out the wait for the file at 0
  // and the wait for the switch at 0.9.
  EXPECT_GT(std::count_if(seen.begin(), seen.end(), [](float p) { return p > 0 && p < 0.9f; }), 2)
      << "a 1,000-step scene is built over several frames";
}

TEST_F(SceneManagerTest, RepeatableRunsTakeTheSameFramesEveryTime) {
  std::vector<int> framesTaken;
  for (int run = 0; run < 3; ++run) {
    std::shared_ptr<SceneLoad> load = scenes.LoadSceneAsync("MainMenu");
    int frames = 0;
    while (!load->isDone() && frames < 1000) {
      world.Step(kFrame);
      ++frames;
    }
    framesTaken.push_back(frames);
  }
  EXPECT_EQ(framesTaken[0], framesTaken[1]);
  EXPECT_EQ(framesTaken[1], framesTaken[2]);
}

// A window's build goes by time, not by a count of steps: copying a large template is one step,
// so a scene of a few such copies is still spread over frames, and complete when it comes in.
TEST_F(SceneManagerTest, AWindowsBackgroundBuildStopsEachFrameWhenItsTimeIsSpent) {
  // The scene below holds 40 copies of these 2,000 children, 80,000 in all, from a short list of
  // includes.
  std::string squad = R"({"name": "Squad", "children": [)";
  for (int i = 0; i < 2000; ++i) {
    squad += std::string(i ? "," : "") + R"({"name": "Man)" + std::to_string(i) +
             R"(", "components": [{"type": "Text", "text": "row"}]})";
  }
  folder.Write("templates/squad.json", squad + "]}");
  std::string scene = R"({"objects": [)";
  for (int i = 0; i < 40; ++i) {
    scene += std::string(i ? "," : "") + R"({"include": "template:squad", "name": "Squad)" + std::to_string(i) + R"("})";
  }
  folder.Write("scenes/Splash.json", scene + "]}");
  // Builds the template ahead of the load, so the frames counted below go into copying it.
  content.Template("squad");
  scenes.SetRepeatable(false);
  std::shared_ptr<SceneLoad> load = scenes.LoadSceneAsync("Splash");
  ASSERT_NE(load, nullptr);
  int buildFrames = 0;
  StepAsAWindowUntilDone(*load, [&] {
    // Frames that still wait for the file have progress 0 and are not counted. The frame that ends
    // the load is, so a count above 2 means at least two frames before it.
    if (load->progress() > 0) ++buildFrames;
  });
  ASSERT_TRUE(load->isDone());
  EXPECT_GT(buildFrames, 2);
  EXPECT_NE(world.Find("Squad39/Man1999"), nullptr);
}

// A window's frame that finishes a build has spent its time: the scene comes in at the end of the
// next frame, which builds nothing, and until then the old scene is the one seen.
TEST_F(SceneManagerTest, AWindowsSwitchHasAFrameOfItsOwnAfterTheBuild) {
  scenes.LoadScene("Splash");
  world.Step(kFrame);
  scenes.SetRepeatable(false);
  std::shared_ptr<SceneLoad> load = scenes.LoadSceneAsync("MainMenu");
  ASSERT_NE(load, nullptr);
  int builtFrames = 0;
  StepAsAWindowUntilDone(*load, [&] {
    // Progress of exactly 0.9 on an unfinished load marks a build that is complete and waits for
    // its switch. One such frame is expected: none would mean that build and switch shared a
    // frame, two that the switch came late.
    if (load->progress() != 0.9f || load->isDone()) return;
    ++builtFrames;
    EXPECT_EQ(world.activeSceneName(), "Splash");
    EXPECT_NE(world.Find("SplashPanel"), nullptr);
  });
  ASSERT_TRUE(load->isDone());
  EXPECT_EQ(builtFrames, 1);
  EXPECT_EQ(world.activeSceneName(), "MainMenu");
  EXPECT_NE(world.Find("Row499"), nullptr);
  EXPECT_EQ(world.Find("SplashPanel"), nullptr);
}

// LoadScene refuses Broken at once, but a background load is handed out first and fails in a later
// frame. The Step after the failure shows that the failed load does not switch the scene
// afterwards.
TEST_F(SceneManagerTest, BrokenBackgroundLoadFailsAndLeavesTheSceneAlone) {
  scenes.LoadScene("Splash");
  world.Step(kFrame);
  std::shared_ptr<SceneLoad> load = scenes.LoadSceneAsync("Broken");
  for (int frame = 0; frame < 1000 && !load->failed(); ++frame) world.Step(kFrame);
  EXPECT_TRUE(load->failed());
  EXPECT_FALSE(load->isDone());
  world.Step(kFrame);
  EXPECT_EQ(world.activeSceneName(), "Splash");
  EXPECT_EQ(log.Count("unknown component type \"Nope\""), 1);
}

}  // namespace
}  // namespace engine
