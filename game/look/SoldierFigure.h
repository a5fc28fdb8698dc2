#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/media/AudioClip.h"
#include "engine/scenes/TemplateRef.h"
#include "framework/Gun.h"
#include "framework/GrenadeState.h"

namespace agents {
class Agent;
}
namespace framework {
class CharacterMotor;
class CharacterHealth;
}  // namespace framework

namespace game {

// Poses the articulated soldier figure (template soldier_figure) that sits under a character, from
// what the character does each frame: legs and arms swing with the speed it covers, it crouches
// in cover and pops up to aim, the gun kicks on each shot (with its muzzle flash and the shot's
// sound, a tracer to where the shot went and an impact where it met a wall or the ground), the arm swings a grenade over, the body flinches when health drops, and at death the
// figure tips over and stays down. It reads the parent's CharacterMotor and CharacterHealth, or
// an agents::Agent for characters without a motor, and moves only its own transforms, with one
// exception: the character's head body part is carried along with the drawn head, so that a
// head-shot lands where the head is seen (low in cover, up when aiming); the other colliders stay
// on the character.
class SoldierFigure : public engine::Behaviour {
 public:
  static void Describe(engine::ComponentType::Builder& type);

  // Played on the figure's AudioSource for each shot of a regular gun or of a sniper rifle.
  engine::AudioClip rifleShot;
  engine::AudioClip sniperShot;
  // Left where a shot meets the static world (dust and sparks), from the world's EffectPools.
  engine::TemplateRef impactEffect;
  // Kicked up at each footfall of a run.
  engine::TemplateRef stepDust;
  // Sprayed where a hit struck the character (its health's last hit), the killing one included.
  engine::TemplateRef bloodEffect;

  // How low the crouch is (0 standing, 1 down) and how far the arms are raised to aim (0..1).
  float crouchAmount() const { return crouch_; }
  float aimAmount() const { return aim_; }
  // 1 on the frame of a shot, back to 0 within the kick's length.
  float recoilAmount() const { return recoil_; }
  float flinchAmount() const { return flinch_; }
  // 0 standing, 1 lying on its back.
  float fallAmount() const { return fall_; }

  void Start() override;
  void Update() override;

 private:
  struct Joints {
    engine::Handle<engine::Transform> hips, waist, neck, head, gun, muzzle, flash, tracer;
    engine::Handle<engine::Transform> shoulderL, shoulderR, elbowL, elbowR;
    engine::Handle<engine::Transform> hipL, hipR, kneeL, kneeR;
  };
  // What the character did since the last frame.
  struct Observation {
    bool alive = true;
    bool crouched = false;
    bool aiming = false;
    bool shot = false;
    bool hit = false;
    bool wounded = false;  // health dropped this frame, on the killing hit too
    bool sniper = false;
    framework::GrenadeState grenade = framework::GrenadeState::None;
  };

  bool FindJoints();
  Observation Observe();
  void Ease(const Observation& seen, float dt);
  void Pose(const Observation& seen) const;
  void PoseLegs() const;
  void PoseArms(const Observation& seen) const;
  void PlayShot(bool sniper);
  // Where the character aims its shots; false while it has nothing to aim at.
  bool AimTarget(engine::Vector3& target) const;
  void TraceShot();
  void Bleed() const;
  void FindHeadPart(engine::GameObject& character);
  void CarryHeadPart();

  Joints joints_;
  engine::Handle<framework::CharacterMotor> motor_;
  engine::Handle<framework::CharacterHealth> health_;
  engine::Handle<agents::Agent> agent_;
  // The character's head body part and where it sits from the drawn head, in the character's
  // space, as the templates place it on a standing soldier.
  engine::Handle<engine::Transform> headPart_;
  engine::Vector3 headPartOffset_;
  bool ready_ = false;
  engine::Vector3 hipsRest_;
  engine::Vector3 gunRest_;
  engine::Vector3 lastPosition_;
  float lastHealth_ = 0;
  int lastAmmo_ = -1;
  engine::Handle<framework::Gun> lastGun_;
  int lastShots_ = 0;
  framework::GrenadeState lastGrenade_ = framework::GrenadeState::None;

  float speed_ = 0;
  float phase_ = 0;
  float crouch_ = 0;
  float aim_ = 0;
  float recoil_ = 0;
  float flinch_ = 0;
  float throwSwing_ = 0;
  float flashLeft_ = 0;
  float fall_ = 0;
};

}  // namespace game
