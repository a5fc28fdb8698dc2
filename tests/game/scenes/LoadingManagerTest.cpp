/*
 * Drives the loading screen with a load whose progress, completion and failure the tests set by
 * hand, and checks the bar, the percentage text and the timing of the indicator frames. The
 * manager asks its overridable start method for a load and then reads that load as frames pass, so
 * a test changes the load's fields and steps the world to see the effect. Indicator timing is read
 * from a log component on each frame object. One test uses the real manager to cover a refused
 * scene.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/scenes/BackgroundLoad.h"
#include "game/scenes/LoadingManager.h"

namespace game {
namespace {

constexpr double kFrame = 1.0 / 60;

// A background load whose figures the test sets frame by frame.
class ScriptedLoad : public BackgroundLoad {
 public:
  float progress() const override { return reported; }
  bool isDone() const override { return done; }
  bool failed() const override { return broken; }

  float reported = 0;
  bool done = false;
  bool broken = false;
};

// Replaces only the start of the load, so the following, display and indicator code under test is
// the manager's own.
class ScriptedLoadingManager : public LoadingManager {
 public:
  std::shared_ptr<ScriptedLoad> load = std::make_shared<ScriptedLoad>();
  std::vector<std::string> requested;

 protected:
  // Hands out the same load on each request, which lets a test set its figures before LoadLevel as
  // well as after.
  std::shared_ptr<const BackgroundLoad> StartBackgroundLoad(const std::string& sceneName) override {
    requested.push_back(sceneName);
    return load;
  }
};

// When an indicator frame is shown and hidden, in scaled time.
class ActivationLog : public engine::Component {
 public:
  void OnEnable() override { shownAt.push_back(world()->time().time); }
  void OnDisable() override { hiddenAt.push_back(world()->time().time); }

  // The first entry comes from the frame's creation, before the manager has hidden it, so shows
  // made by a run begin at index 1.
  std::vector<double> shownAt;
  std::vector<double> hiddenAt;
};

// A loading panel as the scenes build it: indicator frames (shown at first, so that hiding them
// can be seen), a bar and a percentage text, with the manager on the panel itself.
class LoadingManagerTest : public ::testing::Test {
 protected:
  LoadingManagerTest() {
    panel = world.CreateObject("LoadingPanel");
    bar = world.CreateObject("LoadingBar", panel)->AddComponent<engine::Slider>();
    text = world.CreateObject("LoadingText", panel)->AddComponent<engine::Text>();
    manager = panel->AddComponent<ScriptedLoadingManager>();
    // AddFrames appends to the manager's image list, so the manager must exist by now.
    AddFrames(4);
    manager->loadingBar = bar;
    manager->loadingText = text;
  }

  // Names go on from the frames already made, so a later AddFrames(1) after the first four creates
  // "Frame4".
  void AddFrames(int count) {
    for (int k = 0; k < count; ++k) {
      engine::GameObject* frame = world.CreateObject("Frame" + std::to_string(frames.size()), panel);
      manager->loadingImages.emplace_back(frame->AddComponent<engine::Image>());
      frames.push_back(frame->AddComponent<ActivationLog>());
    }
  }

  // The small tolerance keeps rounding in the summed frame times from costing an extra step when
  // the target has in effect been reached.
  void StepUntil(double time) {
    while (world.time().time + 1e-9 < time) world.Step(kFrame);
  }

  engine::LogCapture log;
  engine::World world;
  engine::GameObject* panel = nullptr;
  engine::Slider* bar = nullptr;
  engine::Text* text = nullptr;
  ScriptedLoadingManager* manager = nullptr;
  std::vector<ActivationLog*> frames;
};

TEST_F(LoadingManagerTest, ProgressShowsOnTheBarAndAsAWholePercentWithHalvesToEven) {
  struct Case {
    float reported;
    float bar;
    const char* text;
  };
  // A report of 0.9 already fills the bar: the shown share is the report divided by 0.9, at most
  // 1. So 0.45 gives 0.5 and "50 %", while 0.95 would give about 1.06 and is held at 1.
  const Case cases[] = {
      {0.0f, 0.0f, "0 %"},
      {0.45f, 0.5f, "50 %"},
      {0.9f, 1.0f, "100 %"},
      {0.95f, 1.0f, "100 %"},
      // Reports whose percentage is exactly 12.5 and 11.5 in single precision: both give the even 12.
      {0x1.ccccccp-4f, 0.125f, "12 %"},
      {0x1.a7ef9ep-4f, 0.115f, "12 %"},
      // Exactly 99.5: up to the even 100.
      {0x1.ca7efap-1f, 0.995f, "100 %"},
  };
  manager->load->reported = cases[0].reported;
  manager->LoadLevel("Level22");
  EXPECT_EQ(manager->requested, std::vector<std::string>{"Level22"});
  for (const Case& c : cases) {
    manager->load->reported = c.reported;
    world.Step(kFrame);
    EXPECT_NEAR(bar->value(), c.bar, 1e-6) << c.reported;
    EXPECT_EQ(text->text(), c.text) << c.reported;
  }
}

TEST_F(LoadingManagerTest, TheRequestFrameAlreadyShowsTheProgress) {
  manager->load->reported = 0.45f;
  manager->LoadLevel("MainMenu");
  // No step lies between the request and these checks, so LoadLevel itself must have written the
  // values.
  EXPECT_EQ(bar->value(), 0.5f);
  EXPECT_EQ(text->text(), "50 %");
}

TEST_F(LoadingManagerTest, ALoadDoneAtOnceShowsAFullBarAndIsNoLongerFollowed) {
  // Start values that differ from the expected ones, so a full bar can only come from LoadLevel.
  bar->SetValue(0.3f);
  text->SetText("loading");
  manager->load->done = true;
  manager->load->reported = 1;
  manager->LoadLevel("MainMenu");
  EXPECT_EQ(bar->value(), 1.0f);
  EXPECT_EQ(text->text(), "100 %");
  world.Step(kFrame);
  // Were it still followed, a load that seemed to go on would show now.
  manager->load->done = false;
  manager->load->reported = 0.45f;
  world.Step(kFrame);
  EXPECT_EQ(bar->value(), 1.0f);
  EXPECT_EQ(text->text(), "100 %");
}

TEST_F(LoadingManagerTest, FailedLoadIsNoLongerFollowed) {
  manager->load->reported = 0.45f;
  manager->LoadLevel("MainMenu");
  // The report rises together with the failure. Were the load still followed, the bar would move
  // from 0.5 to 0.9 / 0.9 = 1.
  manager->load->broken = true;
  manager->load->reported = 0.9f;
  world.Step(kFrame);
  world.Step(kFrame);
  EXPECT_EQ(bar->value(), 0.5f);
  EXPECT_EQ(text->text(), "50 %");
}

TEST(LoadingManagerRefusalTest, SceneOutsideTheBuildListEndsTheLoadAtOnceAndTheSceneStays) {
  engine::LogCapture log;
  engine::World world;
  engine::GameObject* panel = world.CreateObject("LoadingPanel");
  auto* text = world.CreateObject("LoadingText", panel)->AddComponent<engine::Text>();
  text->SetText("loading");
  // The real manager, so the request goes through the scene loading of the engine.
  auto* manager = panel->AddComponent<LoadingManager>();
  manager->loadingText = text;
  world.Step(kFrame);
  manager->LoadLevel("Level99");
  world.Step(kFrame);
  // The text set beforehand survives, which shows that a refused load writes no progress, not even
  // "0 %".
  EXPECT_EQ(text->text(), "loading");
  EXPECT_TRUE(panel->activeSelf());
  EXPECT_FALSE(world.sceneSwitchPending());
  EXPECT_EQ(log.Count("scene \"Level99\" is not in the build list"), 1);
}

// With a frame of 1/60 s the first run is due at about 0.037 s, and the four frames show at about
// 0.537, 1.037, 1.537 and 2.037 s. The second run, also due at about 2.037 s, hides them all
// again.
TEST_F(LoadingManagerTest, FourFramesShowHalfASecondApartAndAllHideAgainEveryTwoSeconds) {
  // The manager starts in the first frame; its first run is 0.02 s later, the next 2 s after that.
  const double started = kFrame;
  const double firstRun = started + 0.02;
  const double secondRun = firstRun + 2;
  // Far enough for the second run to show frame 0 again, but not frame 1, which is due half a
  // second later.
  StepUntil(secondRun + 0.5 + 2 * kFrame);
  for (std::size_t k = 0; k < frames.size(); ++k) {
    const ActivationLog& frame = *frames[k];
    SCOPED_TRACE("frame " + std::to_string(k));
    // The size checks are ASSERTs because the lines below index into these lists.
    ASSERT_GE(frame.shownAt.size(), 2u);
    ASSERT_EQ(frame.hiddenAt.size(), 2u);
    EXPECT_NEAR(frame.hiddenAt[0], firstRun, kFrame);
    EXPECT_NEAR(frame.shownAt[1], firstRun + 0.5 * double(k + 1), kFrame);
    EXPECT_NEAR(frame.hiddenAt[1], secondRun, kFrame);
  }
  // The fourth show and the second run's hiding fall due at the same moment, 4 * 0.5 = 2 s after
  // the first run.
  EXPECT_LE(frames[3]->hiddenAt[1] - frames[3]->shownAt[1], kFrame + 1e-9) << "the last frame shows a frame at most";
  ASSERT_EQ(frames[0]->shownAt.size(), 3u);
  EXPECT_NEAR(frames[0]->shownAt[2], secondRun + 0.5, kFrame) << "the cycle restarts";
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(LoadingManagerTest, WithMoreThanFourFramesARunOverlapsTheNext) {
  AddFrames(1);
  const double firstRun = kFrame + 0.02;
  StepUntil(firstRun + 2.5 + 2 * kFrame);
  // One entry from creation and one from the first run; the second run would reach this frame only
  // at firstRun + 4.5.
  ASSERT_EQ(frames[4]->shownAt.size(), 2u);
  // Five frames take 5 * 0.5 = 2.5 s, longer than the 2 s between runs, so the first run is still
  // going when the second has hidden everything.
  EXPECT_NEAR(frames[4]->shownAt[1], firstRun + 2.5, kFrame) << "the second run did not stop the first";
  EXPECT_TRUE(panel->FindChild("Frame0")->activeSelf()) << "shown by the second run at the same moment";
}

TEST_F(LoadingManagerTest, WithoutFramesTheIndicatorHidesNothingAndEachRunEndsAtOnce) {
  // The frame objects stay in the scene and only the manager's list is emptied, so their logs
  // would reveal any hiding.
  manager->loadingImages.clear();
  // Covers the runs due at about 0.037, 2.037 and 4.037 s.
  StepUntil(4.1);
  EXPECT_TRUE(manager->IsInvoking("StartLoading"));
  // The repeating call is still scheduled, yet no routine is left waiting between runs.
  EXPECT_EQ(world.routines().CountRunning(*manager), 0);
  for (const ActivationLog* frame : frames) EXPECT_TRUE(frame->hiddenAt.empty());
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(LoadingManagerTest, HiddenPanelKeepsHidingItsFramesWithoutStartingRuns) {
  // The manager has to start while its panel is active; the panel is hidden before the first run
  // is due.
  world.Step(kFrame);
  panel->SetActive(false);
  StepUntil(2.1);
  // This reads each frame's own flag, which hiding the panel does not clear, so the manager must
  // have hidden them.
  for (const ActivationLog* frame : frames) EXPECT_FALSE(frame->gameObject().activeSelf());
  EXPECT_TRUE(log.Lines().empty()) << log.Lines().front();
}

TEST_F(LoadingManagerTest, SharedInstanceIsTheManagerThatWokeLast) {
  EXPECT_EQ(LoadingManager::instance.get(), manager);
  // The main menu's loading panel is inactive until the menu shows it, then its manager wakes.
  engine::GameObject* menuPanel = world.CreateObject("MenuLoadingPanel");
  menuPanel->SetActive(false);
  auto* menuManager = menuPanel->AddComponent<LoadingManager>();
  // Adding a manager to an inactive object does not wake it, so the shared instance stays as it
  // was.
  EXPECT_EQ(LoadingManager::instance.get(), manager);
  menuPanel->SetActive(true);
  EXPECT_EQ(LoadingManager::instance.get(), menuManager);
  world.Destroy(menuPanel);
  world.Step(kFrame);
  // The first manager still lives, but the shared instance does not fall back to it.
  EXPECT_EQ(LoadingManager::instance.get(), nullptr) << "a destroyed manager counts as none";
}

}  // namespace
}  // namespace game
