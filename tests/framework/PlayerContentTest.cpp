/*
 * Checks that player objects described as data come out as working components. One test loads the
 * "player" template, copies it into a world and has it shoot a wall; the other two build objects
 * from scene text written in the test. The fixture registers the engine and framework component
 * types before anything is built, so that the "type" names can be resolved. Instantiate then makes
 * the copy that lives in the world. The log is evidence too: the good template must leave it
 * empty, and bad fields must leave certain lines.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/EngineComponents.h"
#include "engine/core/World.h"
#include "engine/input/TouchButton.h"
#include "engine/loading/ContentLibrary.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Log.h"
#include "engine/rendering/Camera.h"
#include "engine/rendering/ShapeRenderer.h"
#include "engine/scenes/ComponentRegistry.h"
#include "engine/ui/Image.h"
#include "framework/BodyPartHealth.h"
#include "framework/CharacterController.h"
#include "framework/CharacterHealth.h"
#include "framework/CharacterMotor.h"
#include "framework/Crosshair.h"
#include "framework/FrameworkComponents.h"
#include "framework/Gun.h"
#include "framework/PlayerInput.h"
#include "framework/ThirdPersonCamera.h"
#include "tests/framework/FrameworkScene.h"
#include "tests/support/SceneText.h"

namespace framework {
namespace {

using testing::HitLog;

class PlayerContentTest : public ::testing::Test {
 protected:
  PlayerContentTest() {
    engine::RegisterEngineComponents(content.components());
    RegisterFrameworkComponents(content.components());
    content.components().Register<HitLog>();
  }

  // The first root object, or null with the scene error in `last`.
  std::shared_ptr<engine::GameObject> Build(const std::string& text) { return testsupport::BuildFirstRoot(content, text, last); }

  engine::ContentLibrary content{REDOUBT_CONTENT_DIR};
  engine::World world;
  // Holds the scene error when Build returns null; the tests print it if their ASSERT_TRUE on the
  // result fails.
  std::string last;
};

TEST_F(PlayerContentTest, ThePlayerTemplateBuildsAndFires) {
  // Opened before the template is loaded, so the check at the end covers loading, copying and
  // running.
  engine::LogCapture log;
  const std::shared_ptr<const engine::GameObject> made = content.Template("player");
  // Shows the last log line as the likely cause; the empty case is split off because back() needs
  // at least one line.
  ASSERT_TRUE(made) << (log.Lines().empty() ? "" : log.Lines().back());
  engine::GameObject* player = world.Instantiate(*made, {}, engine::Quaternion::Identity());
  EXPECT_TRUE(player->CompareTag("Player"));
  ASSERT_TRUE(player->GetComponent<CharacterHealth>());
  ASSERT_TRUE(player->GetComponent<PlayerInput>());
  CharacterMotor& motor = *player->GetComponent<CharacterMotor>();
  CharacterController& controller = *player->GetComponent<CharacterController>();
  EXPECT_EQ(controller.motor(), &motor);
  const BodyPartHealth* head = player->FindChild("Head")->GetComponent<BodyPartHealth>();
  ASSERT_TRUE(head);
  EXPECT_TRUE(head->isHead());
  EXPECT_EQ(head->character(), player->GetComponent<CharacterHealth>());
  EXPECT_EQ(player->FindChild("Body")->GetComponent<engine::ShapeRenderer>()->shape(), engine::PrimitiveShape::Capsule);
  ASSERT_EQ(motor.weaponCount(), 2);
  // Weapon numbers start at 1: with two weapons, 2 is the last one, here the sniper.
  controller.Equip(2);
  ASSERT_TRUE(controller.equippedGun());
  EXPECT_TRUE(controller.equippedGun()->isSniper());

  for (const char* name : {"Fire", "Zoom", "Block", "Scope", "Grenade"}) {
    world.CreateObject(name)->AddComponent<engine::TouchButton>(name);
  }
  engine::GameObject* camera = world.CreateObject("Camera");
  camera->SetTag("MainCamera");
  camera->transform().SetPosition({0.5f, 1.6f, -3});
  engine::GameObject* wall = world.CreateObject("Wall");
  // The wall shares the camera's x and y, so the unturned camera's view along z meets it in the
  // centre, with the near face at z = 19.5.
  wall->transform().SetPosition({0.5f, 1.6f, 20});
  wall->AddComponent<engine::BoxCollider>(engine::Vector3{8, 8, 1});
  HitLog* hits = wall->AddComponent<HitLog>();
  // The sniper was equipped only for the check above; the shooting is done with the first weapon.
  controller.Equip(1);
  controller.SetFireInput(true);
  // The fire input stays on for 10 frames, about 0.17 s. One hit is enough, as the number of hits
  // is not checked.
  for (int frame = 0; frame < 10; ++frame) world.Step(1.0 / 60);
  EXPECT_FALSE(hits->hits.empty()) << "the soldier shoots the wall its camera aims at";
  // The message is evaluated only when the check fails, and then there is at least one line for
  // front() to return.
  EXPECT_TRUE(log.Lines().empty()) << log.Lines().front();
}

TEST_F(PlayerContentTest, SceneFilesSetEveryPlayerField) {
  // A reference is "#" and a path that starts at the root object. The field decides what is taken
  // from the object it names: "#Root/Soldier" serves as a controller, a motor, an input or a
  // transform.
  const auto built = Build(R"({"objects": [{"name": "Root", "children": [
    {"name": "Soldier", "components": [
      {"type": "CharacterMotor", "weapons": ["#Root/Soldier/Sniper"]},
      {"type": "PlayerInput", "controller": "#Root/Soldier", "aimCamera": "#Root/Camera", "lookZone": "#Root/Look",
       "aimRange": 300, "minYaw": -50, "maxYaw": 70, "minPitch": -30, "maxPitch": 20, "yaw": 60, "pitch": 10,
       "fireButton": "Shoot", "zoomButton": "Aim", "blockButton": "Duck", "scopeButton": "", "grenadeButton": "Throw"},
      {"type": "CharacterController", "motor": "#Root/Soldier", "input": "#Root/Soldier",
       "scopeOverlay": "#Root/Canvas/Scope", "zoomSpeed": 2.5}
    ], "children": [{"name": "Sniper", "components": [{"type": "Gun", "weaponType": "Sniper"}]}]},
    {"name": "Look", "components": [{"type": "TouchLookZone"}]},
    {"name": "Camera", "components": [
      {"type": "Camera"},
      {"type": "ThirdPersonCamera", "target": "#Root/Soldier", "controller": "#Root/Soldier", "input": "#Root/Soldier",
       "camera": "#Root/Camera", "vertical": 1.7, "side": 0.4, "distance": 2.5, "fieldOfView": 55,
       "zoomVertical": 1.5, "zoomSide": 0.6, "zoomDistance": 1.1, "zoomFieldOfView": 35}
    ]},
    {"name": "Canvas", "components": [{"type": "RectTransform"}], "children": [
      {"name": "Scope", "components": [{"type": "RectTransform"}, {"type": "Image"}]},
      {"name": "Mark", "components": [
        {"type": "RectTransform"}, {"type": "Image"},
        {"type": "Crosshair", "image": "#Root/Canvas/Mark", "input": "#Root/Soldier", "camera": "#Root/Camera",
         "color": [1, 1, 1, 0.6], "aspect": 1.5, "enabled": false}
      ]}
    ]}
  ]}]})");
  ASSERT_TRUE(built) << last;
  // The checks below compare with components found in this copy, so a reference still pointing
  // into `built` would fail them.
  engine::GameObject* root = world.Instantiate(*built, {}, engine::Quaternion::Identity());
  engine::GameObject* soldier = root->FindChild("Soldier");
  engine::GameObject* cameraObject = root->FindChild("Camera");
  const PlayerInput& input = *soldier->GetComponent<PlayerInput>();
  EXPECT_EQ(input.controller(), soldier->GetComponent<CharacterController>()) << "the copy's references follow the copy";
  EXPECT_EQ(input.aimCamera(), &cameraObject->transform());
  EXPECT_EQ(input.aimRange, 300);
  EXPECT_EQ(input.minYaw(), -50);
  EXPECT_EQ(input.maxYaw(), 70);
  EXPECT_EQ(input.minPitch(), -30);
  EXPECT_EQ(input.maxPitch(), 20);
  // 60 lies within -50 to 70, and the pitch of 10 within -30 to 20, so limiting the angles would
  // leave both as written.
  EXPECT_EQ(input.yaw(), 60);
  EXPECT_EQ(input.pitch(), 10);
  EXPECT_EQ(input.fireButton(), "Shoot");

  const CharacterController& controller = *soldier->GetComponent<CharacterController>();
  EXPECT_EQ(controller.motor(), soldier->GetComponent<CharacterMotor>());
  EXPECT_EQ(controller.input(), &input);
  EXPECT_EQ(controller.scopeOverlay(), root->FindChild("Canvas/Scope")->GetComponent<engine::Image>());
  EXPECT_EQ(controller.zoomSpeed, 2.5f);

  const ThirdPersonCamera& follow = *cameraObject->GetComponent<ThirdPersonCamera>();
  EXPECT_EQ(follow.target(), &soldier->transform());
  EXPECT_EQ(follow.camera(), cameraObject->GetComponent<engine::Camera>());
  EXPECT_EQ(follow.controller(), &controller);
  EXPECT_EQ(follow.input(), &input);
  // The values stand in the order vertical, side, distance, field of view. The plain keys fill
  // this state and the zoom keys fill the next.
  EXPECT_EQ(follow.normalState(), (CameraState{1.7f, 0.4f, 2.5f, 55}));
  EXPECT_EQ(follow.zoomedState(), (CameraState{1.5f, 0.6f, 1.1f, 35}));

  const Crosshair& mark = *root->FindChild("Canvas/Mark")->GetComponent<Crosshair>();
  EXPECT_EQ(mark.image(), root->FindChild("Canvas/Mark")->GetComponent<engine::Image>());
  EXPECT_EQ(mark.input(), &input);
  EXPECT_EQ(mark.color(), (engine::Color{1, 1, 1, 0.6f}));
  EXPECT_EQ(mark.aspect, 1.5f);
  EXPECT_FALSE(mark.enabled());
  // The scene text disables only the Crosshair and says nothing about its Image, so the crosshair
  // itself must have switched the image off.
  EXPECT_FALSE(mark.image()->enabled()) << "a crosshair that starts disabled starts hidden";
}

TEST_F(PlayerContentTest, ABadPlayerFieldIsRefusedWithALine) {
  engine::LogCapture log;
  const auto built = Build(R"({"objects": [{"name": "Soldier", "components": [
    {"type": "PlayerInput", "aimRange": -5, "maxPitch": 95},
    {"type": "CharacterController", "zoomSpeed": 0}
  ]}]})");
  // A refused field does not fail the object: the build succeeds, and aimRange, for one, keeps its
  // default of 1000 in place of -5.
  ASSERT_TRUE(built) << last;
  EXPECT_EQ(built->GetComponent<PlayerInput>()->aimRange, 1000);
  // The log prints these values with six decimals, so the expected text must carry them too.
  EXPECT_TRUE(log.Contains("PlayerInput aimRange -5.000000 refused"));
  EXPECT_TRUE(log.Contains("PlayerInput maxPitch 95.000000 refused"));
  EXPECT_TRUE(log.Contains("CharacterController zoomSpeed 0.000000 refused"));
}

}  // namespace
}  // namespace framework
