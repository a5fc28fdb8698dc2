#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector3.h"
#include "framework/CharacterMotor.h"

namespace framework {

class FightBrain;

// An enemy's trigger finger. "ToOpenFire" equips the first weapon and starts the fire cycle;
// "ToCloseFire" stops it. While open, every frame it aims the CharacterMotor (same object) at its
// target with an error that grows with the distance, and fires through the motor in bursts of
// `burstShots` shots with `burstPause` seconds between bursts. The target is the threat of the
// FightBrain on the same object when it has one, else `target`.
class EnemyFire : public engine::Behaviour {
 public:
  static void Describe(engine::ComponentType::Builder& type);

  int burstShots = 3;
  float burstPause = 1;
  float aimError = 0.02f;

  engine::GameObject* target() const;
  void SetTarget(engine::Handle<engine::GameObject> target) { target_ = target; }
  float aimHeight() const { return aimHeight_; }
  void SetAimHeight(float height);

  bool isFiring() const { return firing_; }
  // Shots of the current burst so far; the burst's pause is running when it reached burstShots.
  int burstCount() const { return burstCount_; }
  bool isPausing() const { return pausing_; }
  CharacterMotor* motor() const { return motor_.get(); }

  void ToOpenFire();
  void ToCloseFire();

  void Awake() override;
  void Update() override;

 protected:
  // Before an order to open fire is carried out; false refuses it.
  virtual bool OnOpenFireRequested() { return true; }
  // Each frame while firing, before aiming; false holds fire this frame: the cycle and the burst
  // start again and nothing is aimed or shot.
  virtual bool OnFireFrame() { return true; }

 private:
  void ResetCycle();
  void HoldFire();
  void CountShots(const Gun& gun);
  engine::Vector3 AimPointWithError(const engine::GameObject& target);

  engine::Handle<engine::GameObject> target_;
  float aimHeight_ = 1;

  engine::Handle<CharacterMotor> motor_;
  engine::Handle<FightBrain> brain_;
  bool firing_ = false;
  int burstCount_ = 0;
  bool pausing_ = false;
  double pauseEndsAt_ = 0;
  int lastAmmo_ = -1;
};

}  // namespace framework
