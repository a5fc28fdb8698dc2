/*
 * Checks which camera the Cameras subsystem picks to draw, and which lens settings a Camera
 * accepts. An enabled take-over camera comes before the tagged main camera, and the latest one
 * enabled wins among several. The tests change tags, flags and active states, then ask for the
 * active camera again.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "engine/rendering/Camera.h"
#include "engine/rendering/Cameras.h"

namespace engine {
namespace {

class CameraTest : public ::testing::Test {
 protected:
  Camera* MakeCamera(const std::string& name, bool mainCamera, bool takeOver = false) {
    GameObject* object = world.CreateObject(name);
    if (mainCamera) object->SetTag("MainCamera");
    Camera* camera = object->AddComponent<Camera>();
    // The camera is already on its object when the flag is set, so cameras made in turn by this
    // helper rank by creation order.
    camera->SetTakeOver(takeOver);
    return camera;
  }
  Camera* Active() { return world.Subsystem<Cameras>().Active(); }

  LogCapture log;
  World world;
};

TEST_F(CameraTest, TheMainCameraDrawsAndAnUntaggedOneDoesNot) {
  EXPECT_EQ(Active(), nullptr) << "no camera at all";
  MakeCamera("Spare", false);
  EXPECT_EQ(Active(), nullptr) << "a camera neither tagged nor taking over";
  Camera* main = MakeCamera("Main", true);
  EXPECT_EQ(Active(), main);
}

TEST_F(CameraTest, TheMostRecentlyEnabledTakeOverCameraDrawsUntilItGoes) {
  Camera* main = MakeCamera("Main", true);
  Camera* bullet = MakeCamera("BulletCamera", false, true);
  EXPECT_EQ(Active(), bullet);
  Camera* kill = MakeCamera("KillCamera", false, true);
  EXPECT_EQ(Active(), kill);

  // Off and on again moves "BulletCamera" ahead of "KillCamera", which was created later.
  bullet->SetEnabled(false);
  bullet->SetEnabled(true);
  EXPECT_EQ(Active(), bullet) << "enabled again, it is the most recent";

  bullet->gameObject().SetActive(false);
  EXPECT_EQ(Active(), kill) << "hidden with its object";
  world.Destroy(&kill->gameObject());
  // The step comes between the destroy and the check, so the test says nothing about the choice
  // before that step.
  world.Step(1.0 / 60);
  EXPECT_EQ(Active(), main) << "the main camera draws again once the others are gone";
}

TEST_F(CameraTest, AMainCameraThatIsDisabledOrHiddenDrawsNothing) {
  Camera* main = MakeCamera("Main", true);
  main->SetEnabled(false);
  EXPECT_EQ(Active(), nullptr);
  main->SetEnabled(true);
  main->gameObject().SetActive(false);
  EXPECT_EQ(Active(), nullptr);
}

TEST_F(CameraTest, SettingsThatMakeNoPictureAreRefused) {
  struct Case {
    const char* what;
    std::function<void(Camera&)> set;
  };
  // The limits themselves are refused: 0 and 180 degrees, a near plane at the far plane's 1000,
  // and a far plane at the near plane's 0.3. NaN and infinity are refused too.
  const Case cases[] = {
      {"field of view", [](Camera& c) { c.SetFieldOfView(0); }},
      {"field of view", [](Camera& c) { c.SetFieldOfView(180); }},
      {"field of view", [](Camera& c) { c.SetFieldOfView(std::nanf("")); }},
      {"near clip plane", [](Camera& c) { c.SetNearClipPlane(0); }},
      {"near clip plane", [](Camera& c) { c.SetNearClipPlane(1000); }},
      {"far clip plane", [](Camera& c) { c.SetFarClipPlane(0.3f); }},
      {"far clip plane", [](Camera& c) { c.SetFarClipPlane(INFINITY); }},
  };
  Camera* camera = MakeCamera("Main", true);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Cleared for each case, so the count of 1 below belongs to that case alone.
    log.Clear();
    c.set(*camera);
    EXPECT_EQ(camera->fieldOfView(), 60);
    EXPECT_EQ(camera->nearClipPlane(), 0.3f);
    EXPECT_EQ(camera->farClipPlane(), 1000);
    EXPECT_EQ(log.Count(c.what), 1);
  }
  // Each value is valid against the other plane at the moment it is set: 50 is beyond 0.3, then
  // 0.05 is nearer than 50.
  camera->SetFarClipPlane(50);
  camera->SetNearClipPlane(0.05f);
  EXPECT_EQ(camera->farClipPlane(), 50);
  EXPECT_EQ(camera->nearClipPlane(), 0.05f);
}

}  // namespace
}  // namespace engine
