#pragma once

#include <optional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/rendering/Camera.h"
#include "engine/scenes/TemplateRef.h"

namespace game {

class SoldierInput;

// The bullet camera, which replays the shot that made a campaign level's last required kill.
// The player's gun raises `STARTactionCam` when such a shot kills; this component takes the
// request, freezes the game (time scale 0) and flies a bullet from the muzzle ("ShootPoint")
// towards the dead enemy on real time, seen through the camera tagged "BulletCam": a 1-s launch
// off the muzzle, then a flight at 10 units a second that ends 0.2 s short of the target, when
// the game goes on at normal speed.
//
// A camera outside the bullet rides along with it, keeping towards the bullet the placement it
// has towards its own parent, and goes back there afterwards; a camera inside the bullet template
// travels with it anyway. However the flight ends (its end, the bullet gone, this component
// disabled or destroyed with its scene), the time scale goes back to 1.
class CreateBullet : public engine::Behaviour {
 public:
  // The launch phase lasts this long and blends towards `StartPos` by a third of its time.
  static constexpr float kLaunchSeconds = 1;
  static constexpr float kLaunchBlendSeconds = 3;
  // World units per real-time second of the flight phase.
  static constexpr float kFlightSpeed = 10;
  // The game resumes this long before the bullet would reach the target.
  static constexpr float kEarlyFinishSeconds = 0.2f;
  // The launch starts this far above the muzzle and heads for this far in front of it.
  static constexpr float kLaunchRise = 0.01f;
  static constexpr float kLaunchReach = 0.6f;

  enum FlightState { kIdle = 0, kLaunch = 1, kFlight = 2, kFinished = 3 };

  static void Describe(engine::ComponentType::Builder& type);

  // The request to replay the last kill; cleared when taken.
  static inline bool STARTactionCam = false;

  // The bullet, with a child named "Model" (what is seen of it).
  engine::TemplateRef BulletModel;
  // The muzzle, the object tagged "ShootPoint".
  engine::Handle<engine::GameObject> shootHit;
  // The player's input, whose aim point the bullet keeps facing and which stands in for a target
  // that is gone.
  engine::Handle<SoldierInput> TPI;

  // Takes the gun's recorded enemy (clearing it) and flies from the muzzle to it.
  void ShowActionCam();
  // Starts a flight from `StartPosition` to `TargetPosition`; `Rot` does not affect it.
  void FireBullet(engine::Vector3 StartPosition, engine::Vector3 TargetPosition, engine::Quaternion Rot);
  // Ends the flight: normal speed, the bullet and its camera gone.
  void Finished();

  FlightState state() const { return State; }
  engine::GameObject* bullet() const { return Bullet.get(); }
  // Real-time seconds of the flight phase: the distance over the speed.
  float flightSeconds() const { return StartToTargetTime; }

  void Start() override;
  void Update() override;
  void OnDisable() override;

 private:
  bool Flying() const { return IsFired && (State == kLaunch || State == kFlight); }
  std::optional<engine::Vector3> TargetOfShot() const;
  engine::Vector3 AimPoint() const;
  void AdvanceFlight();
  void PlaceBullet(engine::Vector3 position);
  void TakeCamera();
  void ReleaseCamera();
  double Now() const;
  std::string Where() const;

  engine::Handle<engine::GameObject> Bullet;
  engine::Handle<engine::Transform> Model;
  engine::Handle<engine::Camera> BulletCam;
  bool IsFired = false;
  double StartTime = 0;
  engine::Vector3 StartPos;
  engine::Vector3 TargetPos;
  FlightState State = kIdle;
  engine::Vector3 BulletInitialPos;
  float Distance = 0;
  float StartToTargetTime = 0;

  // The camera's own placement, kept while it rides along with the bullet.
  bool cameraRides_ = false;
  engine::Vector3 cameraHomePosition_;
  engine::Quaternion cameraHomeRotation_;
};

}  // namespace game
