/*
 * Checks that scene JSON reaches the fields of the drawing components, and what happens when a
 * value is wrong. Build parses the text, runs a SceneBuilder on it and returns the root objects,
 * leaving any error in a member the tests read. Two kinds of mistake behave differently: an
 * unknown enum name fails the build and returns no roots, while a number out of range is logged
 * and the component keeps its default.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/loading/ContentLibrary.h"
#include "engine/loading/SceneBuilder.h"
#include "engine/platform/Log.h"
#include "engine/rendering/Camera.h"
#include "engine/rendering/Canvas.h"
#include "engine/rendering/Fog.h"
#include "engine/rendering/ImageFill.h"
#include "engine/rendering/Light.h"
#include "engine/rendering/ShapeRenderer.h"
#include "engine/rendering/Sky.h"
#include "engine/rendering/SliderStyle.h"
#include "tests/engine/loading/SceneFixture.h"

namespace engine {
namespace {

class RenderingFieldsTest : public ::testing::Test {
 protected:
  // Clears the last error first, so a test can call this repeatedly. A parse failure returns no
  // roots and leaves the parser's error; otherwise the error is the builder's. The returned
  // pointers share ownership of the roots, so a caller must hold them while it uses their
  // components.
  std::vector<std::shared_ptr<GameObject>> Build(const std::string& text) {
    SceneJson document;
    error = {};
    if (!ParseJson(text, document, error)) return {};
    SceneBuilder builder(content, "test.json", std::move(document));
    builder.Run();
    error = builder.error();
    return builder.TakeRoots();
  }

  // Declared before the content library, which is constructed from this folder's root.
  testing::ContentFolder folder;
  ContentLibrary content{folder.root()};
  SceneError error;
  LogCapture log;
};

TEST_F(RenderingFieldsTest, SceneFilesSetEveryDrawingField) {
  const auto roots = Build(R"({"objects": [
    {"name": "Main Camera", "tag": "MainCamera", "components": [
      {"type": "Camera", "fieldOfView": 50, "nearClipPlane": 0.1, "farClipPlane": 200,
       "backgroundColor": [0.5, 0.6, 0.7], "takeOver": true, "enabled": false}]},
    {"name": "Lamp", "components": [
      {"type": "Light", "lightType": "Point", "color": [1, 0.8, 0.6], "intensity": 2.5, "range": 6}]},
    {"name": "Soldier", "components": [
      {"type": "ShapeRenderer", "shape": "Capsule", "size": [0.6, 1.8, 0.6], "color": [0.3, 0.4, 0.2],
       "texture": "camo", "material": "soldier_outfit", "textureTiling": [2, 3]}]},
    {"name": "HUD", "components": [{"type": "Canvas", "referenceResolution": [1920, 1080], "sortingOrder": 3}],
     "children": [{"name": "Timer", "components": [
       {"type": "ImageFill", "fillMethod": "Radial360", "fillOrigin": "Top", "fillClockwise": false},
       {"type": "SliderStyle", "backgroundColor": [0, 0, 0], "fillColor": [1, 0, 0], "handleColor": [0, 1, 0],
        "showHandle": true}]}]}
  ]})");
  // Stops the test here on a failed build, since the lines below index the roots directly.
  ASSERT_EQ(roots.size(), 4u) << error.Describe();

  const Camera& camera = *roots[0]->GetComponent<Camera>();
  EXPECT_EQ(camera.fieldOfView(), 50);
  EXPECT_EQ(camera.nearClipPlane(), 0.1f);
  EXPECT_EQ(camera.farClipPlane(), 200);
  // Colours written with three numbers come out with an alpha of 1.
  EXPECT_EQ(camera.backgroundColor(), (Color{0.5f, 0.6f, 0.7f, 1}));
  EXPECT_TRUE(camera.takeOver());
  // The file can switch a component off with "enabled"; the other fields are still set on it.
  EXPECT_FALSE(camera.enabled());

  const Light& light = *roots[1]->GetComponent<Light>();
  EXPECT_EQ(light.lightType(), LightType::Point);
  EXPECT_EQ(light.color(), (Color{1, 0.8f, 0.6f, 1}));
  EXPECT_EQ(light.intensity(), 2.5f);
  EXPECT_EQ(light.range(), 6);

  const ShapeRenderer& shape = *roots[2]->GetComponent<ShapeRenderer>();
  EXPECT_EQ(shape.shape(), PrimitiveShape::Capsule);
  EXPECT_EQ(shape.size(), Vector3(0.6f, 1.8f, 0.6f));
  EXPECT_EQ(shape.texture(), "camo");
  EXPECT_EQ(shape.material(), "soldier_outfit");
  EXPECT_EQ(shape.textureTiling(), Vector2(2, 3));

  const Canvas& canvas = *roots[3]->GetComponent<Canvas>();
  EXPECT_EQ(canvas.referenceResolution(), Vector2(1920, 1080));
  EXPECT_EQ(canvas.sortingOrder(), 3);
  // Children are reached through their parent, because Build returns just the roots.
  const GameObject& timer = *roots[3]->FindChild("Timer");
  EXPECT_EQ(timer.GetComponent<ImageFill>()->fillMethod(), FillMethod::Radial360);
  EXPECT_EQ(timer.GetComponent<ImageFill>()->fillOrigin(), FillOrigin::Top);
  EXPECT_FALSE(timer.GetComponent<ImageFill>()->fillClockwise());
  const SliderStyle& style = *timer.GetComponent<SliderStyle>();
  EXPECT_EQ(style.fillColor(), (Color{1, 0, 0, 1}));
  EXPECT_EQ(style.handleColor(), (Color{0, 1, 0, 1}));
  EXPECT_TRUE(style.showHandle());
  // An empty log shows that none of these values was refused or warned about.
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(RenderingFieldsTest, AnUnknownShapeOrMethodNamesTheFieldAndTheChoices) {
  struct Case {
    const char* component;
    const char* field;
    const char* choices;
  };
  // Each case pairs a bad name with the "Component.field" label and the list of valid names the
  // error must give.
  const Case cases[] = {
      {R"({"type": "ShapeRenderer", "shape": "Cone"})", "ShapeRenderer.shape", "Box, Sphere, Capsule, Cylinder, Plane"},
      {R"({"type": "Light", "lightType": "Spot"})", "Light.lightType", "Directional, Point"},
      {R"({"type": "ImageFill", "fillMethod": "Radial90"})", "ImageFill.fillMethod", "Horizontal, Vertical, Radial360"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.component);
    // Wraps the component in a scene with one object, whose name the error must report as its
    // path.
    const auto roots = Build(std::string(R"({"objects": [{"name": "Thing", "components": [)") + c.component + "]}]}");
    EXPECT_TRUE(roots.empty());
    EXPECT_EQ(error.objectPath, "Thing");
    EXPECT_EQ(error.field, c.field);
    // Looks for the choices inside the message, so its other wording may change freely.
    EXPECT_NE(error.message.find(c.choices), std::string::npos) << error.message;
  }
}

TEST_F(RenderingFieldsTest, ValuesThatDrawNothingAreRefusedAndTheDefaultsStay) {
  const auto roots = Build(R"({"objects": [{"name": "Crate", "components": [
    {"type": "ShapeRenderer", "size": [1, -2, 1], "textureTiling": [0, 1]},
    {"type": "Light", "intensity": -1, "range": 0},
    {"type": "Canvas", "referenceResolution": [0, 720]}]}]})");
  ASSERT_EQ(roots.size(), 1u) << error.Describe();
  EXPECT_EQ(roots[0]->GetComponent<ShapeRenderer>()->size(), Vector3::One());
  EXPECT_EQ(roots[0]->GetComponent<ShapeRenderer>()->textureTiling(), Vector2(1, 1));
  // The values expected here are the defaults of a Light: an intensity of 1 and a range of 10.
  EXPECT_EQ(roots[0]->GetComponent<Light>()->intensity(), 1);
  EXPECT_EQ(roots[0]->GetComponent<Light>()->range(), 10);
  EXPECT_EQ(roots[0]->GetComponent<Canvas>()->referenceResolution(), Canvas::kDefaultReferenceResolution);
  // Five refusals, and each is logged once under the name of its setting.
  for (const char* what : {"size", "texture tiling", "intensity", "range", "reference resolution"}) {
    EXPECT_EQ(log.Count(what), 1) << what;
  }
}

TEST_F(RenderingFieldsTest, SceneFilesSetFogAndSkyAndANegativeDensityIsRefused) {
  const auto roots = Build(R"({"objects": [
    {"name": "Weather", "components": [
      {"type": "Fog", "density": 0.03, "color": [0.6, 0.55, 0.5]},
      {"type": "Sky", "horizonColor": [0.9, 0.8, 0.7], "zenithColor": [0.2, 0.3, 0.6], "enabled": false}]},
    {"name": "Mistake", "components": [{"type": "Fog", "density": -1}]}
  ]})");
  ASSERT_EQ(roots.size(), 2u) << error.Describe();
  const Fog& fog = *roots[0]->GetComponent<Fog>();
  EXPECT_EQ(fog.density(), 0.03f);
  EXPECT_EQ(fog.color(), (Color{0.6f, 0.55f, 0.5f, 1}));
  const Sky& sky = *roots[0]->GetComponent<Sky>();
  EXPECT_EQ(sky.horizonColor(), (Color{0.9f, 0.8f, 0.7f, 1}));
  EXPECT_EQ(sky.zenithColor(), (Color{0.2f, 0.3f, 0.6f, 1}));
  // The sky is disabled in the file, yet its colours above were read and kept.
  EXPECT_FALSE(sky.enabled());

  // The refused density costs neither the component nor the scene: the second root is there, with
  // a Fog at its default, and one log line tells of it.
  EXPECT_EQ(roots[1]->GetComponent<Fog>()->density(), Fog::kDefaultDensity);
  EXPECT_EQ(log.Count("density"), 1);
}

}  // namespace
}  // namespace engine
