/*
 * Checks that pointer input becomes press, drag and release calls on the object under the pointer,
 * and that the camera rays behind this are right. Input records the pointer, and during a world
 * step ObjectPresses casts a ray from the active camera to find the nearest collider that is not a
 * trigger. That object then hears the drags and the release, wherever the pointer moves. Input set
 * between steps therefore has no effect on the counters until the next step.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/ComponentType.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Log.h"
#include "engine/rendering/Camera.h"
#include "engine/rendering/CameraRay.h"
#include "engine/rendering/ObjectPresses.h"
#include "engine/rendering/Screen.h"

namespace engine {
namespace {

constexpr double kFrame = 1.0 / 60;

class PressCounter : public Component {
 public:
  // Registers the handlers under the names by which they are called; ObjectPresses has no
  // knowledge of this class.
  static void Describe(ComponentType::Builder& type) {
    type.Operation<&PressCounter::OnMouseDown>("OnMouseDown")
        .Operation<&PressCounter::OnMouseDrag>("OnMouseDrag")
        .Operation<&PressCounter::OnMouseUp>("OnMouseUp");
  }
  void OnMouseDown() { ++presses; }
  void OnMouseDrag() { ++drags; }
  void OnMouseUp() { ++releases; }
  int presses = 0;
  int drags = 0;
  int releases = 0;
};

void ExpectNear(Vector3 actual, Vector3 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f);
  EXPECT_NEAR(actual.y, expected.y, 1e-4f);
  EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

// A main camera at the origin looking along +z with a 90-degree view on a 200 x 100 screen, so
// that the screen's edges lie at 45 degrees up and down and at atan(2) left and right.
class ObjectPressesTest : public ::testing::Test {
 protected:
  ObjectPressesTest() {
    GameObject* view = world.CreateObject("Main Camera");
    view->SetTag("MainCamera");
    camera = view->AddComponent<Camera>();
    camera->SetFieldOfView(90);
    world.Subsystem<Screen>().SetSize({200, 100});
    // Asking for the subsystem is enough to have it work during steps; the tests never use the
    // result.
    world.Subsystem<ObjectPresses>();
  }

  PressCounter* PlaceBox(Vector3 position, bool trigger = false) {
    GameObject* box = world.CreateObject("Box");
    box->transform().SetPosition(position);
    box->AddComponent<BoxCollider>(Vector3{1, 1, 1})->SetIsTrigger(trigger);
    return box->AddComponent<PressCounter>();
  }

  // Down and up fall in separate steps, so one call gives a press and then a release with no drag
  // between. The pointer stays at the point afterwards.
  void PressAt(Vector2 point) {
    Input& input = world.Subsystem<Input>();
    input.PointerMoved(point);
    input.PointerDown();
    world.Step(kFrame);
    input.PointerUp();
    world.Step(kFrame);
  }

  World world;
  Camera* camera = nullptr;
};

TEST_F(ObjectPressesTest, RaysRunFromTheCameraThroughViewportAndScreenPoints) {
  camera->transform().SetPosition({1, 2, 3});
  const Ray centre = ViewportPointToRay(*camera, {0.5f, 0.5f}, 2);
  ExpectNear(centre.origin, {1, 2, 3});
  ExpectNear(centre.direction, {0, 0, 1});
  // With a 90-degree view the half height at depth 1 is 1, and the aspect of 2 makes the half
  // width 2, so the top-right corner lies along (2, 1, 1).
  ExpectNear(ViewportPointToRay(*camera, {1, 1}, 2).direction, Vector3{2, 1, 1}.Normalized());
  ExpectNear(ScreenPointToRay(*camera, {0, 50}, {200, 100}).direction, Vector3{-2, 0, 1}.Normalized());

  camera->transform().SetEulerAngles({0, 90, 0});
  // A quarter turn about y takes the view from +z to +x.
  ExpectNear(ViewportPointToRay(*camera, {0.5f, 0.5f}, 2).direction, {1, 0, 0});
}

TEST_F(ObjectPressesTest, APressReachesTheNearestColliderUnderThePointerOnce) {
  PressCounter* near = PlaceBox({0, 0, 5});
  PressCounter* far = PlaceBox({0, 0, 10});
  PressCounter* high = PlaceBox({0, 5, 5});
  PressAt({100, 50});
  EXPECT_EQ(near->presses, 1);
  EXPECT_EQ(far->presses, 0) << "hidden behind the near box";
  EXPECT_EQ(high->presses, 0);

  // 45 degrees up at the top edge: the box 5 up and 5 ahead.
  PressAt({100, 99.99f});
  EXPECT_EQ(high->presses, 1);

  Input& input = world.Subsystem<Input>();
  input.PointerMoved({100, 50});
  input.PointerDown();
  for (int i = 0; i < 5; ++i) world.Step(kFrame);
  // One press from PressAt above and one from the button held over five steps.
  EXPECT_EQ(near->presses, 2) << "a held button presses once";
}

TEST_F(ObjectPressesTest, TriggersEmptySpaceAndAWorldWithoutACameraPressNothing) {
  PressCounter* zone = PlaceBox({0, 0, 5}, true);
  PressCounter* behind = PlaceBox({0, 0, 10});
  PressAt({100, 50});
  EXPECT_EQ(zone->presses, 0);
  EXPECT_EQ(behind->presses, 1) << "a trigger lets the press through";
  // x 5 of 200 gives a ray along (-1.9, 0, 1), which is 19 to the left by the time it reaches the
  // far box's depth.
  PressAt({5, 50});
  EXPECT_EQ(behind->presses, 1);

  // Hiding the camera's object leaves no camera to cast from, so the count stays at 1.
  camera->gameObject().SetActive(false);
  PressAt({100, 50});
  EXPECT_EQ(behind->presses, 1);
}

TEST_F(ObjectPressesTest, AWorldPointLandsOnTheScreenWhereItsRayLeaves) {
  camera->transform().SetPosition({1, 2, 3});
  camera->transform().SetEulerAngles({10, 30, 0});
  for (const Vector2 point : {Vector2{100, 50}, Vector2{3, 97}, Vector2{180, 20}}) {
    const Ray ray = ScreenPointToRay(*camera, point, {200, 100});
    // Seven units along the ray is an arbitrary depth; any point in front on that ray projects
    // back to the same pixel.
    const Vector3 back = WorldToScreenPoint(*camera, ray.origin + ray.direction * 7, {200, 100});
    ASSERT_GT(back.z, 0);
    EXPECT_NEAR(back.x, point.x, 1e-3f);
    EXPECT_NEAR(back.y, point.y, 1e-3f);
  }
  const Vector3 behind = camera->transform().position() - camera->transform().forward();
  EXPECT_LE(WorldToScreenPoint(*camera, behind, {200, 100}).z, 0);
}

TEST_F(ObjectPressesTest, TheObjectPressedHearsEveryHeldFrameWhereverThePointerGoesThenTheRelease) {
  PressCounter* box = PlaceBox({0, 0, 5});
  PressCounter* other = PlaceBox({0, 5, 5});
  Input& input = world.Subsystem<Input>();
  input.PointerMoved({100, 50});
  input.PointerDown();
  world.Step(kFrame);
  world.Step(kFrame);
  input.PointerMoved({100, 99.99f});
  world.Step(kFrame);
  EXPECT_EQ(box->presses, 1);
  // Three steps were held: the first gives the press and the other two a drag each. The pointer
  // ended over the other box, which hears nothing.
  EXPECT_EQ(box->drags, 2) << "held still, then moved onto the other box";
  EXPECT_EQ(other->drags, 0);
  input.PointerUp();
  world.Step(kFrame);
  // A second step after the release shows that it is sent once and not repeated.
  world.Step(kFrame);
  EXPECT_EQ(box->drags, 2);
  EXPECT_EQ(box->releases, 1);
  EXPECT_EQ(other->releases, 0);

  // A drag that began on empty space reaches nobody, and a hidden object hears no more of one.
  input.PointerMoved({5, 50});
  input.PointerDown();
  world.Step(kFrame);
  input.PointerMoved({100, 50});
  world.Step(kFrame);
  input.PointerUp();
  world.Step(kFrame);
  // Still 2 drags and 1 release, although the pointer passed over the box while held.
  EXPECT_EQ(box->drags + box->releases, 3);
  // A full press brings the releases to 2 and leaves the drags at 2. The press after it is cut
  // short by hiding the box, so neither count changes again.
  PressAt({100, 50});
  input.PointerDown();
  world.Step(kFrame);
  box->gameObject().SetActive(false);
  world.Step(kFrame);
  input.PointerUp();
  world.Step(kFrame);
  EXPECT_EQ(box->drags, 2);
  EXPECT_EQ(box->releases, 2);
}

TEST_F(ObjectPressesTest, AScreenRefusesASizeItCannotHave) {
  LogCapture log;
  Screen& screen = world.Subsystem<Screen>();
  // A zero width and a NaN are each refused with one log line, and the size set by the fixture
  // stays.
  screen.SetSize({0, 100});
  screen.SetSize({NAN, 100});
  EXPECT_EQ(screen.size(), (Vector2{200, 100}));
  EXPECT_EQ(log.Lines().size(), 2u);
  EXPECT_EQ(World{}.Subsystem<Screen>().size(), Screen::kDefaultSize);
}

}  // namespace
}  // namespace engine
