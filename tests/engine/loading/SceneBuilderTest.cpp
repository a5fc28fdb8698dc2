/*
 * Feeds small scenes, written as JSON text in the tests, through ParseJson and SceneBuilder, and
 * checks the objects that come out or the error that describes a refusal. Spawner is a component
 * made for these tests; the fixture registers it, with one sprite, in a ContentLibrary over a
 * temporary folder. Most tests go through Build, which parses, runs the builder to its end and
 * takes the roots, while the last one drives the builder by hand to see it between steps.
 * Templates are written into the folder before the scene that names them is built.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/loading/ContentLibrary.h"
#include "engine/loading/SceneBuilder.h"
#include "engine/platform/Log.h"
#include "engine/scenes/FieldWriters.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "tests/engine/loading/SceneFixture.h"

namespace engine {

enum class Mode { Campaign, Endless };
// Pairs the words a scene may write with their values, so "endless" sets Mode::Endless. A refused
// word is answered with this list in this order. It stands outside the unnamed namespace because a
// specialization must be declared in a namespace that encloses its template.
template <>
struct EnumNames<Mode> {
  static constexpr std::array kValues = {std::pair{std::string_view("campaign"), Mode::Campaign},
                                         std::pair{std::string_view("endless"), Mode::Endless}};
};

namespace {

// A component with one field of each kind a scene file can set.
class Spawner : public Component {
 public:
  // Ties the keys of a scene file to members by pointer, so the member's type decides which JSON
  // value is accepted: count is an int, and the text "12" is refused. A key that is not listed
  // here is an unknown field, and an operation listed here can be named by a button.
  static void Describe(ComponentType::Builder& type) {
    type.Field<&Spawner::count>("count")
        .Field<&Spawner::delay>("delay")
        .Field<&Spawner::label>("label")
        .Field<&Spawner::armed>("armed")
        .Field<&Spawner::offset>("offset")
        .Field<&Spawner::mode>("mode")
        .Field<&Spawner::target>("target")
        .Field<&Spawner::timer>("timer")
        .Field<&Spawner::points>("points")
        .Field<&Spawner::enemy>("enemy")
        .Field<&Spawner::waves>("waves")
        .Operation<&Spawner::Spawn>("Spawn");
  }
  // Counts its calls, so the button test can tell how many bindings ran.
  void Spawn() { ++spawned; }

  // The first test sets count to 12, armed to true and mode to endless, all different from the
  // values here, so a field the builder skipped would show.
  int count = 0;
  float delay = 0;
  std::string label;
  bool armed = false;
  Vector3 offset;
  Mode mode = Mode::Campaign;
  Handle<GameObject> target;
  // A reference to a component gives its type after a colon, as in "#HUD/Timer:Text".
  Handle<Text> timer;
  // A transform is named by the plain path of its object: "#Spawner" yields that object's
  // transform.
  std::vector<Handle<Transform>> points;
  // Refers to an object built from a template file, not to one in the scene.
  TemplateRef enemy;
  std::vector<int> waves;
  // Left out of Describe, so a scene cannot set it and a count read after a press comes from
  // Spawn.
  int spawned = 0;
};

// The test framework makes a new fixture for each test, so a template written by one test is not
// there for the next.
class SceneBuilderTest : public ::testing::Test {
 protected:
  SceneBuilderTest() {
    content.components().Register<Spawner>();
    content.sprites().Add("bar", {64, 8});
  }

  // An empty result means that the text did not parse or that the build gave no roots. The error
  // tells which: it comes from the parser in the first case and from the builder, failed or not,
  // in the second.
  std::vector<std::shared_ptr<GameObject>> Build(const std::string& text, SceneError* error = nullptr) {
    SceneJson document;
    SceneError parseError;
    // ParseJson gets text and no path, so the name that opens its message, as in "test.json:3:",
    // has to be set beforehand.
    parseError.file = "test.json";
    if (!ParseJson(text, document, parseError)) {
      if (error) *error = parseError;
      return {};
    }
    // The document is moved into the builder and must not be read after this line.
    SceneBuilder builder(content, "test.json", std::move(document));
    builder.Run();
    if (error) *error = builder.error();
    return builder.TakeRoots();
  }

  // Declared before content because members are made in the order of declaration, and content
  // takes its root from this folder.
  testing::ContentFolder folder;
  ContentLibrary content{folder.root()};
  LogCapture log;
};

TEST_F(SceneBuilderTest, BuildsObjectsTransformsComponentsAndEveryFieldKind) {
  folder.Write("templates/enemy.json", R"({"name": "Enemy", "tag": "Enemy"})");
  // One of the Spawner's points names the Spawner object itself, so a reference may lead back to
  // the object that holds it.
  const auto roots = Build(R"({"objects": [
    {"name": "HUD", "children": [
      {"name": "Timer", "components": [{"type": "Text", "text": "0:59", "color": [1, 0, 0, 0.5]}]},
      {"name": "Bar", "active": false, "components": [{"type": "Image", "sprite": "sprite:bar", "fillAmount": 2}]}
    ]},
    {"name": "Spawner", "tag": "Respawn", "layer": 8,
     "transform": {"position": [1, 2, 3], "rotation": [0, 90, 0], "scale": [2, 2, 2]},
     "components": [{"type": "Spawner", "count": 12, "delay": 0.5, "label": "wave", "armed": true,
                     "offset": [0, 1, 0], "mode": "endless", "target": "#HUD", "timer": "#HUD/Timer:Text",
                     "points": ["#HUD/Timer", "#Spawner"], "enemy": "template:enemy", "waves": [3, 5]}]}
  ]})");
  // An assertion that ends the test, since the next lines index both roots.
  ASSERT_EQ(roots.size(), 2u) << log.Lines().size();
  const GameObject& hud = *roots[0];
  const GameObject& spawnerObject = *roots[1];
  EXPECT_EQ(hud.FindChild("Timer")->GetComponent<Text>()->text(), "0:59");
  EXPECT_EQ(hud.FindChild("Timer")->GetComponent<Text>()->color(), (Color{1, 0, 0, 0.5f}));
  EXPECT_FALSE(hud.FindChild("Bar")->activeSelf());
  EXPECT_EQ(hud.FindChild("Bar")->GetComponent<Image>()->sprite().name, "bar");
  EXPECT_EQ(hud.FindChild("Bar")->GetComponent<Image>()->fillAmount(), 1) << "the widget's own clamp applies";
  EXPECT_EQ(spawnerObject.tag(), "Respawn");
  EXPECT_EQ(spawnerObject.layer(), 8);
  EXPECT_EQ(spawnerObject.transform().localPosition(), Vector3(1, 2, 3));
  EXPECT_EQ(spawnerObject.transform().localScale(), Vector3(2, 2, 2));

  const Spawner& spawner = *spawnerObject.GetComponent<Spawner>();
  EXPECT_EQ(spawner.count, 12);
  EXPECT_EQ(spawner.delay, 0.5f);
  EXPECT_EQ(spawner.label, "wave");
  EXPECT_TRUE(spawner.armed);
  EXPECT_EQ(spawner.offset, Vector3(0, 1, 0));
  EXPECT_EQ(spawner.mode, Mode::Endless);
  // Comparing addresses shows that the handle leads to the HUD of this very scene and not to a
  // copy.
  EXPECT_EQ(spawner.target.get(), &hud);
  EXPECT_EQ(spawner.timer.get(), hud.FindChild("Timer")->GetComponent<Text>());
  ASSERT_EQ(spawner.points.size(), 2u);
  EXPECT_EQ(spawner.points[1].get(), &spawnerObject.transform());
  ASSERT_TRUE(spawner.enemy);
  EXPECT_EQ(spawner.enemy.object->tag(), "Enemy");
  EXPECT_EQ(spawner.waves, (std::vector<int>{3, 5}));
  EXPECT_TRUE(log.Lines().empty());
}

// Early's Spawner names Late/Deep, which the file lists after it. Looking the path up while Early
// is being built in file order would find nothing, so references have to be resolved once the
// objects exist.
TEST_F(SceneBuilderTest, ReferenceMayNameAnObjectListedLaterInTheFile) {
  const auto roots = Build(R"({"objects": [
    {"name": "Early", "components": [{"type": "Spawner", "target": "#Late/Deep"}]},
    {"name": "Late", "children": [{"name": "Deep"}]}
  ]})");
  ASSERT_EQ(roots.size(), 2u);
  EXPECT_EQ(roots[0]->GetComponent<Spawner>()->target.get(), roots[1]->FindChild("Deep"));
}

TEST_F(SceneBuilderTest, BrokenFilesAreRefusedWholeWithFileLineObjectAndField) {
  struct Case {
    const char* text;
    const char* expected;
  };
  const Case cases[] = {
      {"{\"objects\": [\n  {\"name\": \"A\",\n   \"tag\": }\n]}", "test.json:3: not valid JSON"},
      {R"({"objects": {}})", "test.json: expected {\"objects\": [...]}"},
      {R"({"objects": [], "extra": 1})", "unknown key \"extra\""},
      {R"({"objects": [{"name": "A", "colour": 1}]})", "object \"A\", field \"colour\", unknown key"},
      {R"({"objects": [{"name": "A", "components": [{"type": "Laser"}]}]})",
       "object \"A\", field \"components\", unknown component type \"Laser\""},
      {R"({"objects": [{"name": "A", "children": [{"name": "B", "components": [{"type": "Spawner", "speed": 1}]}]}]})",
       "object \"A/B\", field \"Spawner.speed\", unknown field"},
      {R"({"objects": [{"name": "A", "components": [{"type": "Spawner", "count": "12"}]}]})",
       "object \"A\", field \"Spawner.count\", expected a whole number"},
      {R"({"objects": [{"name": "A", "components": [{"type": "Spawner", "count": 3000000000}]}]})",
       "expected a whole number of 32 bits"},
      {R"({"objects": [{"name": "A", "components": [{"type": "Spawner", "target": "#Nowhere"}]}]})",
       "field \"Spawner.target\", \"#Nowhere\" names nothing of the right kind"},
      {R"({"objects": [{"name": "A", "components": [{"type": "Spawner", "timer": "#A:Image"}]}]})",
       "\"#A:Image\" names nothing"},
      {R"({"objects": [{"name": "A", "components": [{"type": "Spawner", "mode": "story"}]}]})",
       "expected one of campaign, endless"},
      {R"({"objects": [{"name": "A", "components": [{"type": "Spawner", "waves": [1, "x"]}]}]})",
       "item 1: expected a whole number"},
      {R"({"objects": [{"name": "A", "components": [{"type": "Image", "sprite": "sprite:missing"}]}]})",
       "no sprite named \"missing\""},
      {R"({"objects": [{"name": "A", "components": [{"type": "Image", "color": [2, 0, 0]}]}]})",
       "colour channels must be within 0..1"},
      {R"({"objects": [{"include": "template:absent"}]})", "object \"absent\", field \"include\", no template named"},
      {R"({"objects": [{"name": "A", "layer": 40}]})", "layers are 0 to 31"},
      {R"({"objects": [{"name": "A", "transform": {"position": [1, 2]}}]})", "field \"transform.position\", expected [x, y, z]"},
      {R"({"objects": [{"name": 5}]})", "field \"name\", expected a text"},
  };
  for (const Case& c : cases) {
    // A fresh error for each case, so a message left by the case before cannot satisfy this one.
    SceneError error;
    EXPECT_TRUE(Build(c.text, &error).empty()) << c.text;
    EXPECT_NE(error.Describe().find(c.expected), std::string::npos) << c.text << "\n  gave: " << error.Describe();
  }
}

TEST_F(SceneBuilderTest, IncludedTemplateIsCopiedWithOverridesAndItsOwnReferencesFollowTheCopy) {
  // The target is written with the template's own root name. In the copy renamed to North it must
  // still lead to North's Barrel, although no "Turret" is left in that path.
  folder.Write("templates/turret.json", R"({"name": "Turret", "tag": "Enemy",
    "components": [{"type": "Spawner", "count": 1, "target": "#Turret/Barrel"}],
    "children": [{"name": "Barrel", "components": [{"type": "Text", "text": "barrel"}]}]})");
  // Overrides are matched with what the template has: a component by its type, a child by its
  // name. North's Spawner gets count 4 and keeps its target, Barrel gets a new text, and Scope,
  // which matches nothing, is added as the second child. The plain include after it would show
  // whether an override had written into the template.
  const auto roots = Build(R"({"objects": [
    {"include": "template:turret", "name": "North", "transform": {"position": [0, 0, 9]},
     "components": [{"type": "Spawner", "count": 4}],
     "children": [{"name": "Barrel", "components": [{"type": "Text", "text": "long barrel"}]},
                  {"name": "Scope"}]},
    {"include": "template:turret"}
  ]})");
  // Build is called without an error here, so the first log line explains a failure; the check for
  // an empty log keeps the index in range.
  ASSERT_EQ(roots.size(), 2u) << (log.Lines().empty() ? "" : log.Lines()[0]);
  const GameObject& north = *roots[0];
  EXPECT_EQ(north.name(), "North");
  EXPECT_EQ(north.tag(), "Enemy");
  EXPECT_EQ(north.transform().localPosition(), Vector3(0, 0, 9));
  ASSERT_EQ(north.GetComponents<Spawner>().size(), 1u) << "an override sets fields, it adds no second component";
  EXPECT_EQ(north.GetComponent<Spawner>()->count, 4);
  EXPECT_EQ(north.GetComponent<Spawner>()->target.get(), north.FindChild("Barrel"));
  EXPECT_EQ(north.childCount(), 2u);
  EXPECT_EQ(north.FindChild("Barrel")->GetComponent<Text>()->text(), "long barrel");
  EXPECT_EQ(roots[1]->name(), "Turret");
  EXPECT_EQ(roots[1]->GetComponent<Spawner>()->count, 1);
  EXPECT_EQ(roots[1]->FindChild("Barrel")->GetComponent<Text>()->text(), "barrel") << "the template is untouched";
}

// Following loop.json's child would go round without end, so the builder has to notice the cycle.
// The reason is looked for in the log.
TEST_F(SceneBuilderTest, TemplateThatIncludesItselfIsRefused) {
  folder.Write("templates/loop.json", R"({"name": "Loop", "children": [{"include": "template:loop"}]})");
  SceneError error;
  EXPECT_TRUE(Build(R"({"objects": [{"include": "template:loop"}]})", &error).empty());
  EXPECT_TRUE(log.Contains("the template includes itself"));
}

// Both bindings name the same operation, so one press takes the counter from 0 to 2. The second
// gives an argument, and Spawn is called all the same although it takes none.
TEST_F(SceneBuilderTest, ButtonBindsItsPressToOperationsByName) {
  const auto roots = Build(R"({"objects": [
    {"name": "Spawner", "components": [{"type": "Spawner"}]},
    {"name": "Go", "components": [{"type": "Button", "onClick": [
      {"target": "#Spawner", "operation": "Spawn"}, {"target": "#Spawner", "operation": "Spawn", "argument": 2}]}]}
  ]})");
  ASSERT_EQ(roots.size(), 2u);
  World world;
  GameObject* spawner = world.Adopt(roots[0]);
  GameObject* go = world.Adopt(roots[1]);
  go->GetComponent<Button>()->Press();
  EXPECT_EQ(spawner->GetComponent<Spawner>()->spawned, 2);

  // A binding without an operation is refused as a fault of the onClick field as a whole.
  SceneError error;
  Build(R"({"objects": [{"name": "Go", "components": [{"type": "Button", "onClick": [{"target": "#Go"}]}]}]})", &error);
  EXPECT_NE(error.Describe().find("Button.onClick"), std::string::npos) << error.Describe();
}

// The upper bound is 10 before the value 8 arrives, and the lower bound of 5 then leaves 8 alone.
// If a value came before its bounds, a slider could clamp it to the range it had at that moment.
TEST_F(SceneBuilderTest, FieldsAreSetInTheFileOrder) {
  SceneError error;
  const auto roots = Build(R"({"objects": [{"name": "S", "components": [
    {"type": "Slider", "maxValue": 10, "value": 8, "minValue": 5}]}]})", &error);
  ASSERT_EQ(roots.size(), 1u) << error.Describe();
  EXPECT_EQ(roots[0]->GetComponent<Slider>()->value(), 8);
}

TEST_F(SceneBuilderTest, AdvancesInStepsWithProgress) {
  SceneJson document;
  SceneError error;
  ASSERT_TRUE(ParseJson(R"({"objects": [{"name": "A", "children": [{"name": "B"}, {"name": "C"}]}, {"name": "D"}]})",
                        document, error));
  SceneBuilder builder(content, "steps.json", std::move(document));
  EXPECT_EQ(builder.progress(), 0);
  // Advance returns true while work remains; this scene has four objects, so one step cannot
  // finish it.
  EXPECT_TRUE(builder.Advance(1));
  EXPECT_GT(builder.progress(), 0);
  EXPECT_LT(builder.progress(), 1);
  // Asking too early must not disturb the build either: after Run the same builder still hands out
  // both roots.
  EXPECT_TRUE(builder.TakeRoots().empty()) << "nothing is handed out half built";
  builder.Run();
  EXPECT_TRUE(builder.finished());
  EXPECT_EQ(builder.progress(), 1);
  EXPECT_EQ(builder.TakeRoots().size(), 2u);
}

}  // namespace
}  // namespace engine
