#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

#include "engine/core/World.h"
#include "engine/math/Vector3.h"
#include "engine/platform/Log.h"
#include "engine/loading/ContentLibrary.h"
#include "game/GameComponents.h"
#include "game/combat/CreateBullet.h"
#include "game/player/SoldierGrenade.h"
#include "game/player/SoldierGun.h"
#include "game/progress/GameManager.h"
#include "tests/game/combat/BulletCameraScene.h"
#include "tests/game/player/WeaponScene.h"

namespace game {
namespace {

using testing::BulletCameraScene;
constexpr double kFrame = BulletCameraScene::kFrame;

void ExpectNear(engine::Vector3 actual, engine::Vector3 expected, float tolerance = 1e-3f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Real-time moments of one flight: the request taken, the launch over, the game going on.
struct FlightTimes {
  double fired = 0;
  double launchEnded = -1;
  double finished = -1;
};

FlightTimes FlyToTheEnd(BulletCameraScene& scene) {
  FlightTimes times;
  scene.Request();
  times.fired = scene.now();
  for (int frame = 0; frame < 1200 && scene.bulletCamera->state() != CreateBullet::kFinished; ++frame) {
    scene.Frames(1);
    if (times.launchEnded < 0 && scene.bulletCamera->state() == CreateBullet::kFlight) times.launchEnded = scene.now();
  }
  times.finished = scene.now();
  return times;
}

struct DistanceCase {
  float distance;
  // Real time from the end of the launch until the game goes on, before rounding up to frames.
  double flightSeconds;
};

// The launch lasts 1 s; the flight phase takes the distance at 10 units a second less 0.2 s, and at
// least the one frame after the launch. At 50 units that is 4.8 s, the bullet stopping at 96% of
// the way from the launch's end to the target; the game is frozen throughout and goes on after.
TEST(CreateBulletTest, LaunchThenFlightOnRealTimeWhileTheGameIsFrozen) {
  const DistanceCase cases[] = {{50, 4.8}, {2, 0}, {0.5f, 0}};
  for (const DistanceCase& c : cases) {
    SCOPED_TRACE(c.distance);
    BulletCameraScene scene;
    scene.Frames(1);
    GameManager::Instance().Fired = true;
    scene.PlaceTarget(c.distance);
    const FlightTimes times = FlyToTheEnd(scene);

    const double launch = times.launchEnded - times.fired;
    EXPECT_GT(launch, 1.0);
    EXPECT_LE(launch, 1.0 + kFrame + 1e-6);
    const double flight = times.finished - times.launchEnded;
    EXPECT_GT(flight, c.flightSeconds);
    EXPECT_LE(flight, std::max(c.flightSeconds, 0.0) + kFrame + 1e-6);
    EXPECT_FLOAT_EQ(scene.bulletCamera->flightSeconds(), c.distance / 10);

    ASSERT_TRUE(scene.end.ended) << "the bullet is destroyed";
    const engine::Vector3 launchEnd = BulletCameraScene::kMuzzle + engine::Vector3{0, 0, CreateBullet::kLaunchReach};
    const engine::Vector3 target = BulletCameraScene::kMuzzle + engine::Vector3{0, 0, c.distance};
    const float share = static_cast<float>(std::min(flight / scene.bulletCamera->flightSeconds(), 1.0));
    ExpectNear(scene.end.position, engine::Lerp(launchEnd, target, share));
    if (c.distance == 50) {
      EXPECT_GE(share, 0.96f);
      EXPECT_LT(share, 0.964f);
    }
    EXPECT_FALSE(scene.end.modelActive);
    EXPECT_EQ(scene.timeScale(), 1);
    EXPECT_FALSE(scene.camera->enabled());
    EXPECT_FALSE(GameManager::Instance().Fired);
    EXPECT_FALSE(SoldierGun::EnemyInstane) << "the record is taken";
    EXPECT_TRUE(scene.log.Lines().empty()) << scene.log.Lines().front();
  }
}

// During the flight the bullet faces the player's aim point, not its way; the game stands still;
// the bullet camera draws, riding along at its own offset, and goes back below its rig after.
TEST(CreateBulletTest, TheBulletFacesTheAimPointAndTheCameraRidesAlong) {
  BulletCameraScene scene;
  scene.Frames(1);
  scene.PlaceTarget(50);
  scene.Request();
  ASSERT_NE(scene.bulletCamera->bullet(), nullptr);
  const double gameTime = scene.world.time().time;
  for (int frames : {30, 120}) {
    scene.Frames(frames);
    SCOPED_TRACE(scene.bulletCamera->state());
    const engine::Transform& bullet = scene.bulletCamera->bullet()->transform();
    ExpectNear(bullet.forward(), (BulletCameraScene::kAim - bullet.position()).Normalized());
    EXPECT_EQ(scene.timeScale(), 0);
    EXPECT_EQ(scene.world.time().time, gameTime);
    EXPECT_EQ(scene.drawingCamera(), scene.camera);
    ExpectNear(scene.cameraObject->transform().position(), bullet.TransformPoint(BulletCameraScene::kCameraOffset));
  }
  scene.Frames(300);
  ASSERT_EQ(scene.bulletCamera->state(), CreateBullet::kFinished);
  EXPECT_NE(scene.drawingCamera(), scene.camera);
  ExpectNear(scene.cameraObject->transform().localPosition(), BulletCameraScene::kCameraOffset);
}

// A wait on scaled time stands still for the whole flight and then takes the rest of its time.
TEST(CreateBulletTest, ScaledWaitsStandStillDuringTheFlightAndGoOnAfter) {
  BulletCameraScene scene;
  testing::ScaledWait* wait = scene.world.CreateObject("Spawn")->AddComponent<testing::ScaledWait>();
  scene.Frames(1);
  scene.Frames(30);  // half a second of the wait
  scene.PlaceTarget(50);
  const FlightTimes times = FlyToTheEnd(scene);
  EXPECT_LT(wait->wentOnAt, 0) << "still waiting when the game goes on";
  scene.Frames(120);
  EXPECT_NEAR(wait->wentOnAt - times.finished, 1.5, 2 * kFrame);
}

// A scene switch (home, restart) in the middle of a flight leaves the next scene at normal speed.
TEST(CreateBulletTest, ASceneSwitchMidFlightLeavesTheNextSceneRunning) {
  BulletCameraScene scene;
  scene.Frames(1);
  scene.PlaceTarget(50);
  scene.Request();
  scene.Frames(120);
  ASSERT_EQ(scene.timeScale(), 0);
  scene.world.RequestSceneSwitch("MainMenu");
  scene.Frames(1);
  EXPECT_EQ(scene.timeScale(), 1);
  EXPECT_TRUE(scene.end.ended);
  testing::ScaledWait* wait = scene.world.CreateObject("Menu")->AddComponent<testing::ScaledWait>();
  scene.Frames(125);
  EXPECT_GT(wait->wentOnAt, 0) << "scaled time runs in the next scene";
  EXPECT_TRUE(scene.log.Lines().empty()) << scene.log.Lines().front();
}

struct InterruptionCase {
  const char* name;
  std::function<void(BulletCameraScene&)> interrupt;
};

// Whatever ends a flight early, the game goes on at normal speed and the bullet is gone.
TEST(CreateBulletTest, AFlightCutShortRestoresNormalSpeed) {
  const InterruptionCase cases[] = {
      {"the bullet destroyed", [](BulletCameraScene& s) { s.world.Destroy(s.bulletCamera->bullet()); }},
      {"the bullet camera destroyed", [](BulletCameraScene& s) { s.world.Destroy(s.cameraObject); }},
      {"the component destroyed", [](BulletCameraScene& s) { s.world.Destroy(s.bulletCamera); }},
      {"the component disabled", [](BulletCameraScene& s) { s.bulletCamera->SetEnabled(false); }},
      {"the rig deactivated", [](BulletCameraScene& s) { s.rig->SetActive(false); }},
      {"the rig destroyed", [](BulletCameraScene& s) { s.world.Destroy(s.rig); }},
  };
  for (const InterruptionCase& c : cases) {
    SCOPED_TRACE(c.name);
    BulletCameraScene scene;
    scene.Frames(1);
    scene.PlaceTarget(50);
    scene.Request();
    scene.Frames(90);
    ASSERT_EQ(scene.timeScale(), 0);
    c.interrupt(scene);
    scene.Frames(2);
    EXPECT_EQ(scene.timeScale(), 1);
    EXPECT_TRUE(scene.end.ended);
    EXPECT_EQ(scene.world.Find("Bullet"), nullptr);
    EXPECT_EQ(scene.drawingCamera(), nullptr) << "the bullet camera no longer draws";
    EXPECT_TRUE(scene.log.Lines().empty()) << scene.log.Lines().front();
  }
}

struct RefusalCase {
  const char* name;
  std::function<void(BulletCameraScene&)> spoil;
  const char* logLine;
};

// A rig that cannot fly says what is missing once and leaves the game running.
TEST(CreateBulletTest, AFlightThatCannotStartLeavesTheGameRunning) {
  const RefusalCase cases[] = {
      {"no muzzle", [](BulletCameraScene& s) { s.muzzle->SetTag("Untagged"); },
       "no active object tagged \"ShootPoint\""},
      {"no bullet camera", [](BulletCameraScene& s) { s.cameraObject->SetTag("Untagged"); },
       "no active object tagged \"BulletCam\" with a Camera"},
      {"no bullet template", [](BulletCameraScene& s) { s.bulletCamera->BulletModel = {}; }, "no BulletModel"},
      {"no target and no aim",
       [](BulletCameraScene& s) {
         s.world.Destroy(SoldierGun::EnemyInstane.get());
         s.bulletCamera->TPI = nullptr;
       },
       "the shot's enemy is gone and there is no TPI"},
  };
  for (const RefusalCase& c : cases) {
    SCOPED_TRACE(c.name);
    BulletCameraScene scene;
    scene.Frames(1);
    scene.PlaceTarget(50);
    c.spoil(scene);
    scene.Request();
    EXPECT_EQ(scene.timeScale(), 1);
    EXPECT_EQ(scene.bulletCamera->state(), CreateBullet::kIdle);
    EXPECT_FALSE(CreateBullet::STARTactionCam);
    scene.Frames(1);
    EXPECT_EQ(scene.world.Find("Bullet"), nullptr);
    EXPECT_EQ(scene.log.Count(c.logLine), 1);
  }
}

// A bullet template without its "Model" still flies, and the flight still ends at normal speed.
TEST(CreateBulletTest, ABulletWithoutItsModelStillFliesAndEnds) {
  BulletCameraScene scene;
  scene.bulletCamera->BulletModel = scene.BulletTemplate(false);
  scene.Frames(1);
  scene.PlaceTarget(20);
  FlyToTheEnd(scene);
  EXPECT_TRUE(scene.end.ended);
  EXPECT_EQ(scene.timeScale(), 1);
  EXPECT_EQ(scene.log.Count("BulletModel \"bullet\" has no child named \"Model\""), 1);
}

// An enemy destroyed before the request is taken leaves the player's aim point as the target.
TEST(CreateBulletTest, AGoneTargetFallsBackToTheAimPoint) {
  BulletCameraScene scene;
  scene.Frames(1);
  scene.world.Destroy(scene.PlaceTarget(50));
  scene.Frames(1);
  FlyToTheEnd(scene);
  EXPECT_FLOAT_EQ(scene.bulletCamera->flightSeconds(),
                  engine::Distance(BulletCameraScene::kMuzzle, BulletCameraScene::kAim) / CreateBullet::kFlightSpeed);
  EXPECT_EQ(scene.timeScale(), 1);
  EXPECT_TRUE(scene.log.Lines().empty()) << scene.log.Lines().front();
}

// A second request in the middle of a flight starts over and leaves one bullet, not two.
TEST(CreateBulletTest, ARequestMidFlightStartsOverWithOneBullet) {
  BulletCameraScene scene;
  scene.Frames(1);
  scene.PlaceTarget(50);
  scene.Request();
  scene.Frames(120);
  scene.PlaceTarget(30);
  scene.Request();
  EXPECT_TRUE(scene.end.ended) << "the first bullet went";
  EXPECT_EQ(scene.bulletCamera->state(), CreateBullet::kLaunch);
  EXPECT_EQ(scene.timeScale(), 0);
  EXPECT_FLOAT_EQ(scene.bulletCamera->flightSeconds(), 3);
  scene.Frames(1);
  const auto bullets = std::count_if(scene.world.roots().begin(), scene.world.roots().end(),
                                     [](const auto& root) { return root->name() == "Bullet"; });
  EXPECT_EQ(bullets, 1);
}

// The rig of the content folder, as a level scene includes it, flies the content's bullet.
TEST(CreateBulletTest, TheContentRigFliesTheContentBullet) {
  BulletCameraScene scene;
  engine::ContentLibrary content{REDOUBT_CONTENT_DIR};
  RegisterGameComponents(content.components());
  const std::shared_ptr<const engine::GameObject> rigTemplate = content.Template("bullet_camera");
  ASSERT_NE(rigTemplate, nullptr);
  scene.world.Destroy(scene.rig);
  scene.Frames(1);
  engine::GameObject* rig = scene.world.Instantiate(*rigTemplate);
  auto* bulletCamera = rig->GetComponent<CreateBullet>();
  ASSERT_NE(bulletCamera, nullptr);
  bulletCamera->TPI = scene.input;
  engine::GameObject* cameraObject = rig->FindChild("BulletCam");
  ASSERT_NE(cameraObject, nullptr);
  EXPECT_TRUE(cameraObject->CompareTag("BulletCam"));
  auto* camera = cameraObject->GetComponent<engine::Camera>();
  ASSERT_NE(camera, nullptr);
  EXPECT_TRUE(camera->takeOver());
  EXPECT_FALSE(camera->enabled()) << "it waits for a flight";
  scene.Frames(1);

  scene.PlaceTarget(10);
  scene.Request();
  ASSERT_NE(bulletCamera->bullet(), nullptr);
  EXPECT_NE(bulletCamera->bullet()->FindChild("Model"), nullptr);
  EXPECT_EQ(scene.drawingCamera(), camera);
  scene.Frames(120);
  EXPECT_EQ(bulletCamera->state(), CreateBullet::kFinished);
  EXPECT_EQ(scene.timeScale(), 1);
  EXPECT_TRUE(scene.log.Lines().empty()) << scene.log.Lines().front();
}

// The player's gun and grenades in a campaign level, with the bullet camera's rig and a muzzle.
class LastKillTest : public testing::WeaponScene {
 protected:
  LastKillTest() {
    engine::GameObject* muzzle = world.CreateObject("Muzzle", player);
    muzzle->SetTag("ShootPoint");
    muzzle->transform().SetLocalPosition({0.26f, kEyeHeight, 0.8f});
    engine::GameObject* rig = world.CreateObject("BulletCamera");
    engine::GameObject* cameraObject = world.CreateObject("BulletCam", rig);
    cameraObject->SetTag("BulletCam");
    bulletCamera_ = cameraObject->AddComponent<engine::Camera>();
    bulletCamera_->SetTakeOver(true);
    bulletCamera_->SetEnabled(false);
    createBullet = rig->AddComponent<CreateBullet>();
    auto bullet = engine::GameObject::Create("Bullet");
    engine::GameObject::Create("Model")->SetParent(bullet.get(), false);
    createBullet->BulletModel = {"bullet", bullet};
    createBullet->TPI = input;
  }

  CreateBullet* createBullet = nullptr;

 private:
  engine::Camera* bulletCamera_ = nullptr;
};

// The gunshot that kills the level's last required enemy is replayed towards that enemy.
TEST_F(LastKillTest, AGunLastKillFliesTowardsTheEnemy) {
  StartMission(1);
  PlaceEnemySoldier("Enemy", {0, 0, 8});
  guns[0]->damage = 100;
  controller->Equip(1);
  controller->SetFireInput(true);
  Frames(1);
  controller->SetFireInput(false);
  Frames(3);
  ASSERT_EQ(createBullet->state(), CreateBullet::kLaunch);
  EXPECT_EQ(world.time().timeScale, 0);
  EXPECT_FALSE(SoldierGun::EnemyInstane);
  const engine::Vector3 muzzle = world.FindWithTag("ShootPoint")->transform().position();
  EXPECT_FLOAT_EQ(createBullet->flightSeconds(), engine::Distance(muzzle, {0, 0, 8}) / CreateBullet::kFlightSpeed);
  Frames(120);
  EXPECT_EQ(createBullet->state(), CreateBullet::kFinished);
  EXPECT_EQ(world.time().timeScale, 1);
}

// A grenade that makes the last kill starts no bullet camera, even after the enemy was shot.
TEST_F(LastKillTest, AGrenadeLastKillStartsNothing) {
  StartMission(1);
  PlaceEnemySoldier("Enemy", {0, 0, 8});
  controller->Equip(1);
  controller->SetFireInput(true);
  Frames(2);
  controller->SetFireInput(false);
  ASSERT_TRUE(SoldierGun::EnemyInstane);
  engine::GameObject* blast = world.CreateObject("Grenade");
  blast->transform().SetPosition({0, 0, 8});
  SoldierGrenade* grenade = blast->AddComponent<SoldierGrenade>();
  grenade->damage = 200;
  grenade->radius = 5;
  grenade->Explode();
  Frames(10);
  ASSERT_EQ(progress().TotalEnemyKilled, 1);
  EXPECT_EQ(createBullet->state(), CreateBullet::kIdle);
  EXPECT_EQ(createBullet->bullet(), nullptr);
  EXPECT_EQ(world.time().timeScale, 1);
}

}  // namespace
}  // namespace game
