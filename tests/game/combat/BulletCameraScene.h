#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/math/Vector3.h"
#include "engine/platform/Log.h"
#include "engine/rendering/Camera.h"
#include "engine/rendering/Cameras.h"
#include "engine/routines/Routine.h"
#include "engine/scenes/TemplateRef.h"
#include "game/combat/CreateBullet.h"
#include "game/player/SoldierGun.h"
#include "game/player/SoldierInput.h"
#include "tests/game/progress/FreshGameManager.h"

namespace game::testing {

// What a bullet looked like when it was destroyed.
struct BulletEnd {
  bool ended = false;
  engine::Vector3 position;
  bool modelActive = true;
};

// Rides on the bullet template and notes the bullet's end in the record it points at.
class BulletEndProbe : public engine::Component {
 public:
  void OnDestroy() override {
    record->ended = true;
    record->position = transform().position();
    // Looked up by hand: a search skips objects that are being destroyed.
    for (const auto& child : gameObject().children()) {
      if (child->name() == "Model") record->modelActive = child->activeSelf();
    }
  }
  BulletEnd* record = nullptr;
};

// Waits two seconds of scaled time from its start and notes the real time when it went on.
class ScaledWait : public engine::Component {
 public:
  void Start() override { StartRoutine(WaitTwoSeconds()); }
  engine::Routine WaitTwoSeconds() {
    co_await engine::Wait(2);
    wentOnAt = time().unscaledTime;
  }
  double wentOnAt = -1;
};

// A bullet camera ready to fly: the muzzle tagged "ShootPoint" at (0, 1.5, 0), the player's input
// (asleep, so its aim point stays where a test puts it) aiming at kAim, and the rig: the
// CreateBullet with a bullet template (a "Model" child and a probe) and, below it, a takeOver
// camera tagged "BulletCam", disabled, at kCameraOffset. Nothing has started before Frames.
class BulletCameraScene {
 public:
  static constexpr double kFrame = 1.0 / 60;
  static constexpr engine::Vector3 kMuzzle{0, 1.5f, 0};
  static constexpr engine::Vector3 kAim{10, 1.5f, 60};
  static constexpr engine::Vector3 kCameraOffset{0.1f, 0.05f, -0.3f};

  BulletCameraScene() {
    SoldierGun::EnemyInstane = {};
    CreateBullet::STARTactionCam = false;
    muzzle = world.CreateObject("Muzzle");
    muzzle->SetTag("ShootPoint");
    muzzle->transform().SetPosition(kMuzzle);
    engine::GameObject* player = world.CreateObject("Player");
    player->SetActive(false);
    input = player->AddComponent<SoldierInput>();
    input->accurateTargett = kAim;
    rig = world.CreateObject("BulletCamera");
    cameraObject = world.CreateObject("BulletCam", rig);
    cameraObject->SetTag("BulletCam");
    cameraObject->transform().SetLocalPosition(kCameraOffset);
    camera = cameraObject->AddComponent<engine::Camera>();
    camera->SetTakeOver(true);
    camera->SetEnabled(false);
    bulletCamera = rig->AddComponent<CreateBullet>();
    bulletCamera->BulletModel = BulletTemplate(true);
    bulletCamera->TPI = input;
  }

  engine::TemplateRef BulletTemplate(bool withModel) {
    auto bullet = engine::GameObject::Create("Bullet");
    bullet->AddComponent<BulletEndProbe>()->record = &end;
    if (withModel) engine::GameObject::Create("Model")->SetParent(bullet.get(), false);
    return {"bullet", bullet};
  }

  // The enemy the last shot killed, `distance` straight ahead of the muzzle.
  engine::GameObject* PlaceTarget(float distance) {
    engine::GameObject* enemy = world.CreateObject("Enemy");
    enemy->SetTag("Enemy");
    enemy->transform().SetPosition(kMuzzle + engine::Vector3{0, 0, distance});
    SoldierGun::EnemyInstane = enemy;
    return enemy;
  }

  void Frames(int count) {
    for (int i = 0; i < count; ++i) world.Step(kFrame);
  }
  // Raises the request, as the gun does, and runs the frame that takes it.
  void Request() {
    CreateBullet::STARTactionCam = true;
    Frames(1);
  }
  double now() const { return world.time().unscaledTime; }
  float timeScale() const { return world.time().timeScale; }
  engine::Camera* drawingCamera() { return world.Subsystem<engine::Cameras>().Active(); }

  engine::LogCapture log;
  engine::World world;
  FreshGameManager fresh{world};
  BulletEnd end;
  engine::GameObject* muzzle = nullptr;
  SoldierInput* input = nullptr;
  engine::GameObject* rig = nullptr;
  engine::GameObject* cameraObject = nullptr;
  engine::Camera* camera = nullptr;
  CreateBullet* bulletCamera = nullptr;
};

}  // namespace game::testing
