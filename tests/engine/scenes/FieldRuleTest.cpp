/*
 * Checks the value rules that a component type declares for its scene fields. Build() wraps one
 * component description in a small scene, parses it and runs SceneBuilder with the registered
 * types, and the tests then look at the component and the captured log. A value that breaks a rule
 * costs one log line and leaves the field at its default, while the scene is still built. A value
 * of the wrong kind refuses the whole scene.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/platform/Log.h"
#include "engine/loading/ContentLibrary.h"
#include "engine/scenes/FieldWriters.h"
#include "engine/loading/SceneBuilder.h"
#include "tests/engine/loading/SceneFixture.h"

namespace engine {
namespace {

class Turret : public Component {
 public:
  // A rule applies to the field named just before it in the chain. Min and Range accept their
  // bounds, while Above does not: 0 is refused for reach. The text given to Above ends up in the
  // log line after "it must be". The label carries no rule.
  static void Describe(ComponentType::Builder& type) {
    type.Field<&Turret::speed>("speed")
        .Min(0)
        .Field<&Turret::rounds>("rounds")
        .Min(1)
        .Field<&Turret::chance>("chance")
        .Range(0, 1)
        .Field<&Turret::reach>("reach")
        .Above(0, "finite and above 0")
        .Field<&Turret::height>("height")
        .Finite()
        .Field<&Turret::label>("label");
  }
  float speed = 3;
  int rounds = 6;
  float chance = 0.5f;
  float reach = 10;
  float height = 1;
  std::string label = "turret";
};

// Its fields are its base's, so a refusal names the base as the class that declares them.
class HeavyTurret : public Turret {};

class FieldRuleTest : public ::testing::Test {
 protected:
  FieldRuleTest() {
    content.components().Register<Turret>();
    // HeavyTurret has no Describe of its own; it inherits Turret's and with it the fields and
    // their rules.
    content.components().Register<HeavyTurret>();
  }

  // The turret built from one component description, or null when the scene was refused.
  std::shared_ptr<GameObject> Build(const std::string& component) {
    SceneJson document;
    SceneError error;
    // The component text is pasted in as it is, so it has to be a complete JSON object with its
    // braces.
    EXPECT_TRUE(ParseJson(R"({"objects": [{"name": "T", "components": [)" + component + "]}]}", document, error));
    SceneBuilder builder(content, "test.json", std::move(document));
    builder.Run();
    auto roots = builder.TakeRoots();
    return roots.empty() ? nullptr : roots[0];
  }

  testing::ContentFolder folder;
  // Reads folder's root while being constructed, so folder must be declared before it.
  ContentLibrary content{folder.root()};
  LogCapture log;
};

TEST_F(FieldRuleTest, BadSceneValueIsRefusedWithOneLineAndTheDefaultStays) {
  struct Case {
    const char* field;
    const char* value;
    const char* line;
  };
  const Case cases[] = {
      {"speed", "-1", "Turret speed -1.000000 refused: it must be 0 or more"},
      {"rounds", "0", "Turret rounds 0 refused: it must be 1 or more"},
      {"chance", "1.5", "Turret chance 1.500000 refused: it must be within 0..1"},
      {"chance", "-0.25", "Turret chance -0.250000 refused: it must be within 0..1"},
      {"reach", "0", "Turret reach 0.000000 refused: it must be finite and above 0"},
  };
  for (const Case& c : cases) {
    // Leaves only this case's output in the log, since the comparison below covers all captured
    // lines.
    log.Clear();
    const auto object = Build(std::string(R"({"type": "Turret", ")") + c.field + "\": " + c.value + "}");
    ASSERT_NE(object, nullptr) << c.field << ": a refused value does not refuse the scene";
    const Turret& turret = *object->GetComponent<Turret>();
    EXPECT_EQ(log.Lines(), std::vector<std::string>{c.line}) << c.field;
    // A fresh Turret supplies the expected values from its member initialisers, so changing a
    // default needs no change here.
    const Turret defaults;
    EXPECT_EQ(turret.speed, defaults.speed) << c.field;
    EXPECT_EQ(turret.rounds, defaults.rounds) << c.field;
    EXPECT_EQ(turret.chance, defaults.chance) << c.field;
    EXPECT_EQ(turret.reach, defaults.reach) << c.field;
  }
}

TEST_F(FieldRuleTest, GoodValuesPassIncludingTheBounds) {
  // The values 0, 1 and 1 lie right on the bounds of speed, rounds and chance. Reach has to be
  // above 0, so it gets a small positive value, and height may be negative because it only has to
  // be finite.
  const auto object = Build(R"({"type": "Turret", "speed": 0, "rounds": 1, "chance": 1, "reach": 0.01,
                                "height": -2, "label": ""})");
  ASSERT_NE(object, nullptr);
  const Turret& turret = *object->GetComponent<Turret>();
  EXPECT_EQ(turret.speed, 0);
  EXPECT_EQ(turret.rounds, 1);
  EXPECT_EQ(turret.chance, 1);
  EXPECT_EQ(turret.reach, 0.01f);
  EXPECT_EQ(turret.height, -2);
  EXPECT_EQ(turret.label, "");
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(FieldRuleTest, DerivedTypeKeepsItsBaseRulesAndItsBaseName) {
  const auto object = Build(R"({"type": "HeavyTurret", "rounds": -3, "speed": 7})");
  ASSERT_NE(object, nullptr);
  // The refused -3 leaves the default 6, and the good speed in the same description is still
  // applied.
  EXPECT_EQ(object->GetComponent<HeavyTurret>()->rounds, 6);
  EXPECT_EQ(object->GetComponent<HeavyTurret>()->speed, 7);
  EXPECT_EQ(log.Lines(), std::vector<std::string>{"Turret rounds -3 refused: it must be 1 or more"});
}

TEST_F(FieldRuleTest, ValueOfTheWrongKindStillRefusesTheScene) {
  // A string where a number belongs is not a matter of range: no default steps in, and there are
  // no roots to return.
  EXPECT_EQ(Build(R"({"type": "Turret", "speed": "fast"})"), nullptr);
}

}  // namespace
}  // namespace engine
