/*
 * Checks that templates are read and built ahead of the scene that names them. ReadNamedTemplates
 * follows the names in a scene document through the template files and returns the parsed
 * templates in building order; TemplatePreload builds that list in steps and leaves the results in
 * the ContentLibrary. The second fixture puts a World and its SceneManager on top of the same
 * template files, to see the whole path in background loads that succeed and in loads that a
 * faulty template brings down.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/loading/ContentLibrary.h"
#include "engine/loading/SceneManager.h"
#include "engine/loading/TemplatePreload.h"
#include "engine/platform/Log.h"
#include "engine/ui/Text.h"
#include "tests/engine/loading/SceneFixture.h"

namespace engine {
namespace {

constexpr double kFrame = 1.0 / 60;

// Keeps the order of the list, which the reading test compares along with the names.
std::vector<std::string> NamesOf(const std::vector<ParsedTemplate>& templates) {
  std::vector<std::string> names;
  for (const ParsedTemplate& parsed : templates) names.push_back(parsed.name);
  return names;
}

class TemplatePreloadTest : public ::testing::Test {
 protected:
  // Barrel is reached from fort both directly and through turret, which tests that it is listed
  // once. Loop and ring include each other. Broken is valid JSON with an unknown component type,
  // while garbled ends in the middle and does not parse.
  TemplatePreloadTest() {
    folder.Write("templates/barrel.json", R"({"name": "Barrel", "components": [{"type": "Text", "text": "barrel"}]})");
    folder.Write("templates/turret.json", R"({"name": "Turret", "children": [{"include": "template:barrel"}]})");
    folder.Write("templates/fort.json",
                 R"({"name": "Fort", "children": [{"include": "template:turret"}, {"include": "template:barrel"}]})");
    folder.Write("templates/loop.json", R"({"name": "Loop", "children": [{"include": "template:ring"}]})");
    folder.Write("templates/ring.json", R"({"name": "Ring", "children": [{"include": "template:loop"}]})");
    folder.Write("templates/broken.json", R"({"name": "Broken", "components": [{"type": "Nope"}]})");
    folder.Write("templates/garbled.json", R"({"name": )");
  }

  // The names in held count as already built and are left out of the result.
  std::vector<std::string> Read(const std::string& scene, std::set<std::string> held = {}) {
    return NamesOf(ReadNamedTemplates(folder.root() / "templates", std::move(held), SceneJson::parse(scene)));
  }

  testing::ContentFolder folder;
  ContentLibrary content{folder.root()};
  LogCapture log;
};

// Each template comes after the ones it names, once; what cannot be built from files alone is left
// for its first use to report.
TEST_F(TemplatePreloadTest, ReadsWhatASceneNamesEachAfterWhatItNames) {
  struct Case {
    const char* scene;
    std::set<std::string> held;
    std::vector<std::string> read;
  };
  // Fort leads to turret and turret to barrel, so the list runs backwards: barrel, turret, fort.
  // With turret held, barrel is still read because fort names it too. A reference in a component's
  // field counts like an include. A cycle, a missing file, text that does not parse and a name
  // with a path in it give nothing, and barrel is still read beside the cycle. Broken is read,
  // since its fault shows when it is built.
  const Case cases[] = {
      {R"({"objects": [{"include": "template:fort"}]})", {}, {"barrel", "turret", "fort"}},
      {R"({"objects": [{"include": "template:fort"}]})", {"turret"}, {"barrel", "fort"}},
      {R"({"objects": [{"components": [{"type": "Spawner", "enemy": "template:turret"}]}]})", {}, {"barrel", "turret"}},
      {R"({"objects": [{"include": "template:loop"}, {"include": "template:barrel"}]})", {}, {"barrel"}},
      {R"({"objects": [{"include": "template:missing"}, {"include": "template:garbled"}]})", {}, {}},
      {R"({"objects": [{"include": "template:../templates/barrel"}]})", {}, {}},
      {R"({"objects": [{"include": "template:broken"}]})", {}, {"broken"}},
  };
  for (const Case& c : cases) EXPECT_EQ(Read(c.scene, c.held), c.read) << c.scene;
}

TEST_F(TemplatePreloadTest, BuildsOneStepAtATimeAndKeepsEachTemplate) {
  std::vector<ParsedTemplate> templates = ReadNamedTemplates(folder.root() / "templates", {}, SceneJson::parse(R"({"objects": [{"include": "template:fort"}]})"));
  TemplatePreload preload(content, std::move(templates));
  int steps = 0;
  // Advance returns true while work remains, so the last call, which returns false, is not
  // counted.
  while (preload.Advance(1)) {
    ++steps;
    // Barrel is first in the list, so after one step turret cannot be there yet.
    if (steps == 1) {
      EXPECT_FALSE(content.HasTemplate("turret")) << "one step makes one object or sets one component";
    }
  }
  EXPECT_GT(steps, 3);
  // Asked before Template, because Template can build a template from its file on demand and would
  // hide a preload that kept nothing.
  ASSERT_TRUE(content.HasTemplate("fort"));
  const std::shared_ptr<const GameObject> fort = content.Template("fort");
  EXPECT_EQ(fort->FindChild("Turret/Barrel")->GetComponent<Text>()->text(), "barrel");
  // The same pointer twice shows that the library hands out the object it keeps and does not build
  // another.
  EXPECT_EQ(content.Template("barrel"), content.Template("barrel"));
  EXPECT_TRUE(log.Lines().empty());
}

class BackgroundLoadTemplateTest : public TemplatePreloadTest {
 protected:
  // Runs after the base constructor, which has written the templates these scenes name. The load
  // and the Step at the end make Splash the active scene, the one that has to stay when a later
  // load fails.
  BackgroundLoadTemplateTest() {
    folder.Write("scenes/Splash.json", R"({"objects": [{"name": "SplashPanel"}]})");
    folder.Write("scenes/build.json", R"({"scenes": ["Splash", "Yard", "Ruin", "Maze"]})");
    // Man0 to Man599 each hold a copy of barrel, enough work to change the frame count if template
    // steps were counted with the scene's.
    std::string squad = R"({"name": "Squad", "children": [)";
    for (int i = 0; i < 600; ++i) {
      squad += std::string(i ? "," : "") + R"({"name": "Man)" + std::to_string(i) + R"(", "children": [{"include": "template:barrel"}]})";
    }
    folder.Write("templates/squad.json", squad + "]}");
    // The second include tags Turret, which fort itself gets from another template, so an override
    // has to reach an object that came from a nested include.
    folder.Write("scenes/Yard.json", R"({"objects": [{"include": "template:squad"},
      {"include": "template:fort", "children": [{"name": "Turret", "tag": "Enemy"}]}]})");
    folder.Write("scenes/Ruin.json", R"({"objects": [{"include": "template:broken"}]})");
    folder.Write("scenes/Maze.json", R"({"objects": [{"include": "template:loop"}]})");
    EXPECT_TRUE(scenes.ConfigureFromContent(content));
    scenes.SetRepeatable(true);
    scenes.LoadScene("Splash");
    world.Step(kFrame);
  }

  // Stops when the load is done, when it fails or after 1,000 frames, so the caller has to check
  // which it was. The number of steps taken comes back in frames.
  std::shared_ptr<SceneLoad> LoadInBackground(const std::string& name, int& frames) {
    std::shared_ptr<SceneLoad> load = scenes.LoadSceneAsync(name);
    for (frames = 0; frames < 1000 && !load->isDone() && !load->failed(); ++frames) world.Step(kFrame);
    return load;
  }

  World world;
  SceneManager& scenes = world.Subsystem<SceneManager>();
};

// The templates are built before the scene, and a repeatable run counts the scene's steps alone:
// a load that builds 1,200 template steps takes the frames of one that finds them held.
TEST_F(BackgroundLoadTemplateTest, RepeatableLoadsTakeTheSameFramesWithTemplatesToBuildOrHeld) {
  int frames = 0;
  ASSERT_TRUE(LoadInBackground("Yard", frames)->isDone());
  EXPECT_TRUE(content.HasTemplate("squad"));
  EXPECT_NE(world.Find("Squad/Man599/Barrel"), nullptr);
  EXPECT_EQ(world.Find("Fort/Turret")->tag(), "Enemy");
  EXPECT_EQ(world.Find("Fort/Turret/Barrel")->GetComponent<Text>()->text(), "barrel");

  // The library outlives the scene switch, so this load finds the templates built by the first
  // one.
  int again = 0;
  ASSERT_TRUE(LoadInBackground("Yard", again)->isDone());
  EXPECT_EQ(again, frames);
  EXPECT_NE(world.Find("Squad/Man599/Barrel"), nullptr);
  EXPECT_TRUE(log.Lines().empty());
}

// Faults in templates are reported once, as the first use of the template reports them.
TEST_F(BackgroundLoadTemplateTest, BrokenTemplatesFailTheLoadWithOneReport) {
  struct Case {
    const char* scene;
    const char* report;
  };
  const Case cases[] = {{"Ruin", "unknown component type \"Nope\""}, {"Maze", "the template includes itself"}};
  for (const Case& c : cases) {
    // Emptied so that the count below covers the lines of this case alone.
    log.Clear();
    int frames = 0;
    EXPECT_TRUE(LoadInBackground(c.scene, frames)->failed()) << c.scene;
    EXPECT_EQ(log.Count(c.report), 1) << c.scene;
    // One more frame, to show that a failed load does not switch the scene later.
    world.Step(kFrame);
    EXPECT_EQ(world.activeSceneName(), "Splash");
  }
}

}  // namespace
}  // namespace engine
