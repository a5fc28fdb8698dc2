/*
 * Replays a kill as a bullet flight driven by unscaled time while the game itself stands still.
 * Update takes the static request, ShowActionCam settles muzzle and target, and FireBullet fixes
 * the end points of both phases before setting the state that makes Flying true. From then on
 * AdvanceFlight places the bullet from the time elapsed in the current phase, so no step depends
 * on the previous frame's position. Finished is the common way out: it gives back the time scale
 * and the camera and destroys the bullet.
 */
#include "game/combat/CreateBullet.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "engine/scenes/FieldWriters.h"
#include "game/player/SoldierGun.h"
#include "game/player/SoldierInput.h"
#include "game/progress/GameManager.h"

namespace game {
namespace {

template <class T>
bool Alive(const engine::Handle<T>& handle) {
  return handle && !handle->destroyed();
}

// A transform counts as alive as long as its object does; being no template, this overload wins
// for Model.
bool Alive(const engine::Handle<engine::Transform>& handle) { return handle && !handle->gameObject().destroyed(); }

// Held to 0..1 so that a late frame cannot overshoot: 1.5 s of a 3-s span gives 0.5, and 4 s gives
// 1.
float Blend(double elapsed, double span) { return static_cast<float>(std::clamp(elapsed / span, 0.0, 1.0)); }

}  // namespace

void CreateBullet::Describe(engine::ComponentType::Builder& type) {
  type.Field<&CreateBullet::BulletModel>("BulletModel").Field<&CreateBullet::TPI>("TPI");
}

std::string CreateBullet::Where() const { return "CreateBullet on \"" + gameObject().name() + "\""; }

// Real time that a stalled frame does not stretch, so the flight never jumps ahead.
double CreateBullet::Now() const { return time().unscaledTime; }

void CreateBullet::Start() { shootHit = world()->FindWithTag("ShootPoint"); }

void CreateBullet::Update() {
  if (STARTactionCam) {
    // Cleared first, so a replay that cannot start is logged once instead of being tried again
    // every frame.
    STARTactionCam = false;
    ShowActionCam();
  }
  if (Flying()) AdvanceFlight();
}

void CreateBullet::ShowActionCam() {
  const std::optional<engine::Vector3> target = TargetOfShot();
  // Forgotten only after the target is read, yet ahead of the early returns, so a failed replay
  // leaves no old enemy for the next one.
  SoldierGun::EnemyInstane = {};
  shootHit = world()->FindWithTag("ShootPoint");
  if (!shootHit) {
    engine::log::Error(Where() + ": no active object tagged \"ShootPoint\"; the shot is not replayed");
    return;
  }
  if (!target) {
    engine::log::Error(Where() + ": the shot's enemy is gone and there is no TPI to aim at; the shot is not replayed");
    return;
  }
  FireBullet(shootHit->transform().position(), *target, transform().rotation());
}

// The enemy the shot killed; once it is gone, the point the player was aiming at.
std::optional<engine::Vector3> CreateBullet::TargetOfShot() const {
  if (Alive(SoldierGun::EnemyInstane)) return SoldierGun::EnemyInstane->transform().position();
  if (TPI) return TPI->accurateTargett;
  return std::nullopt;
}

engine::Vector3 CreateBullet::AimPoint() const { return TPI ? TPI->accurateTargett : TargetPos; }

void CreateBullet::FireBullet(engine::Vector3 StartPosition, engine::Vector3 TargetPosition, engine::Quaternion /*Rot*/) {
  // A second request mid-flight starts over; the first bullet must not stay behind.
  if (Flying()) Finished();
  if (!BulletModel) {
    engine::log::Error(Where() + ": no BulletModel; the shot is not replayed");
    return;
  }
  engine::GameObject* bullet = world()->Instantiate(*BulletModel.object);
  // Looked up after the bullet exists, so that a camera inside the bullet template is found.
  engine::GameObject* cameraObject = world()->FindWithTag("BulletCam");
  engine::Camera* camera = cameraObject ? cameraObject->GetComponent<engine::Camera>() : nullptr;
  if (!camera) {
    engine::log::Error(Where() + ": no active object tagged \"BulletCam\" with a Camera; the shot is not replayed");
    world()->Destroy(bullet);
    return;
  }
  Bullet = bullet;
  Model = nullptr;
  if (engine::GameObject* model = bullet->FindChild("Model")) {
    Model = &model->transform();
  } else {
    engine::log::Error(Where() + ": BulletModel \"" + BulletModel.name + "\" has no child named \"Model\"");
  }
  BulletCam = camera;
  // Needs Bullet and BulletCam set, and must precede the first PlaceBullet, which would overwrite
  // the placement to be restored.
  TakeCamera();

  // Frozen only past the last early return, so a flight that never starts cannot leave the game
  // stopped.
  world()->SetTimeScale(0);
  engine::Transform& pose = bullet->transform();
  pose.SetPosition(StartPosition);
  BulletInitialPos = StartPosition + pose.up() * kLaunchRise;
  StartPos = StartPosition + pose.forward() * kLaunchReach;
  PlaceBullet(BulletInitialPos);
  Distance = engine::Distance(StartPosition, TargetPosition);
  // 25 units give 2.5 s, and the flight phase then ends once more than 2.3 s have passed.
  StartToTargetTime = Distance / kFlightSpeed;
  IsFired = true;
  StartTime = Now();
  TargetPos = TargetPosition;
  State = kLaunch;
}

void CreateBullet::AdvanceFlight() {
  // Without its bullet or its view the flight shows nothing and would only hold the game.
  if (!Alive(Bullet) || !Alive(BulletCam)) {
    Finished();
    return;
  }
  // Only the facing follows the live aim point; the path stays fixed on TargetPos.
  Bullet->transform().LookAt(AimPoint());
  const double elapsed = Now() - StartTime;
  if (State == kLaunch) {
    PlaceBullet(engine::Lerp(BulletInitialPos, StartPos, Blend(elapsed, kLaunchBlendSeconds)));
    if (elapsed > kLaunchSeconds) {
      State = kFlight;
      StartTime = Now();
    }
    return;
  }
  PlaceBullet(engine::Lerp(StartPos, TargetPos, Blend(elapsed, StartToTargetTime)));
  // A target less than 2 units away ends the flight on the first frame of this phase.
  if (elapsed + kEarlyFinishSeconds > StartToTargetTime) Finished();
}

void CreateBullet::PlaceBullet(engine::Vector3 position) {
  engine::Transform& pose = Bullet->transform();
  pose.SetPosition(position);
  if (!cameraRides_ || !Alive(BulletCam)) return;
  engine::Transform& view = BulletCam->transform();
  view.SetPosition(pose.TransformPoint(cameraHomePosition_));
  view.SetRotation(pose.rotation() * cameraHomeRotation_);
}

void CreateBullet::TakeCamera() {
  engine::Transform& view = BulletCam->transform();
  cameraRides_ = !BulletCam->gameObject().IsInSubtreeOf(*Bullet);
  cameraHomePosition_ = view.localPosition();
  cameraHomeRotation_ = view.localRotation();
  BulletCam->SetEnabled(true);
}

void CreateBullet::ReleaseCamera() {
  if (!Alive(BulletCam)) return;
  if (cameraRides_) {
    BulletCam->transform().SetLocalPosition(cameraHomePosition_);
    BulletCam->transform().SetLocalRotation(cameraHomeRotation_);
  }
  BulletCam->SetEnabled(false);
  cameraRides_ = false;
}

void CreateBullet::Finished() {
  world()->SetTimeScale(1);
  // Makes Flying false, so a later OnDisable does not end the same flight twice.
  State = kFinished;
  if (Alive(Model)) Model->gameObject().SetActive(false);
  ReleaseCamera();
  GameManager::Instance().Fired = false;
  if (Alive(Bullet)) world()->Destroy(Bullet.get());
}

// Disabling the component or destroying it (with its scene) ends a flight like its last frame,
// so that nothing is left frozen.
void CreateBullet::OnDisable() {
  if (Flying()) Finished();
}

}  // namespace game
