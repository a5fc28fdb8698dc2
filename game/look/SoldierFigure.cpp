#include "game/look/SoldierFigure.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string_view>

#include "agents/Agent.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/math/Quaternion.h"
#include "engine/media/AudioClipReader.h"
#include "engine/media/AudioSource.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Log.h"
#include "engine/scenes/FieldWriters.h"
#include "framework/BodyPartHealth.h"
#include "framework/CharacterHealth.h"
#include "framework/CharacterMotor.h"
#include "game/player/EffectPools.h"

namespace game {
namespace {

// One full stride (both legs) per this many metres covered.
constexpr float kStrideLength = 1.6f;
// The speed at which the swing is widest: the soldiers' run.
constexpr float kFullSwingSpeed = 4;
constexpr float kLegSwing = 38;
constexpr float kArmSwing = 14;
// Per second: how fast the posture follows the state, so a change of state never snaps.
constexpr float kPostureRate = 6;
constexpr float kSpeedSmoothing = 10;
constexpr float kPlacementDistance = 1;
// Walkers leave no dust; runners do.
constexpr float kDustSpeed = 3;
constexpr float kRecoilSeconds = 0.12f;
constexpr float kFlinchSeconds = 0.3f;
constexpr float kThrowSeconds = 0.3f;
constexpr float kFlashSeconds = 0.05f;
constexpr float kFallSeconds = 0.7f;
constexpr float kCrouchDrop = 0.38f;
constexpr float kLyingLift = 0.13f;
// An agent aims at its target's chest.
constexpr float kAgentTargetHeight = 1.2f;
constexpr float kShortestTracer = 0.05f;
// A ray a little past the aim point still finds the wall the aim point lies on.
constexpr float kTracerOvershoot = 0.5f;

float Approach(float value, float target, float step) {
  return value < target ? std::min(target, value + step) : std::max(target, value - step);
}

float Lerp(float from, float to, float t) { return from + (to - from) * t; }

void Turn(const engine::Handle<engine::Transform>& joint, float pitch, float yaw = 0, float roll = 0) {
  if (engine::Transform* transform = joint.get()) transform->SetLocalEulerAngles({pitch, yaw, roll});
}

}  // namespace

void SoldierFigure::Describe(engine::ComponentType::Builder& type) {
  type.Field<&SoldierFigure::rifleShot>("rifleShot")
      .Field<&SoldierFigure::sniperShot>("sniperShot")
      .Field<&SoldierFigure::impactEffect>("impactEffect")
      .Field<&SoldierFigure::bloodEffect>("bloodEffect")
      .Field<&SoldierFigure::stepDust>("stepDust");
}

void SoldierFigure::Start() {
  if (engine::GameObject* character = gameObject().parent()) {
    motor_ = character->GetComponent<framework::CharacterMotor>();
    health_ = character->GetComponent<framework::CharacterHealth>();
    agent_ = character->GetComponent<agents::Agent>();
  }
  if (!motor_ && !agent_) {
    engine::log::Error("SoldierFigure: " + gameObject().name() + " is not under a character");
    return;
  }
  ready_ = FindJoints();
  if (!ready_) return;
  FindHeadPart(*gameObject().parent());
  hipsRest_ = joints_.hips->localPosition();
  gunRest_ = joints_.gun->localPosition();
  lastPosition_ = transform().position();
  if (health_) lastHealth_ = health_->health();
  if (agent_) {
    lastHealth_ = static_cast<float>(agent_->health());
    lastShots_ = agent_->shotsFired();
  }
}

bool SoldierFigure::FindJoints() {
  using Joint = engine::Handle<engine::Transform> Joints::*;
  struct Part {
    Joint joint;
    const char* path;
  };
  static constexpr Part kParts[] = {
      {&Joints::hips, "Hips"},
      {&Joints::waist, "Hips/Waist"},
      {&Joints::neck, "Hips/Waist/Torso/Neck"},
      {&Joints::head, "Hips/Waist/Torso/Neck/Head"},
      {&Joints::gun, "Hips/Waist/Torso/Gun"},
      {&Joints::muzzle, "Hips/Waist/Torso/Gun/Muzzle"},
      {&Joints::flash, "Hips/Waist/Torso/Gun/Muzzle/Flash"},
      {&Joints::tracer, "Hips/Waist/Torso/Gun/Muzzle/Tracer"},
      {&Joints::shoulderL, "Hips/Waist/Torso/ShoulderL"},
      {&Joints::shoulderR, "Hips/Waist/Torso/ShoulderR"},
      {&Joints::elbowL, "Hips/Waist/Torso/ShoulderL/UpperArmL/ElbowL"},
      {&Joints::elbowR, "Hips/Waist/Torso/ShoulderR/UpperArmR/ElbowR"},
      {&Joints::hipL, "Hips/HipL"},
      {&Joints::hipR, "Hips/HipR"},
      {&Joints::kneeL, "Hips/HipL/ThighL/KneeL"},
      {&Joints::kneeR, "Hips/HipR/ThighR/KneeR"},
  };
  for (const Part& part : kParts) {
    engine::GameObject* found = gameObject().FindChild(part.path);
    if (!found) {
      engine::log::Error("SoldierFigure: " + gameObject().name() + " has no part " + part.path);
      return false;
    }
    joints_.*part.joint = &found->transform();
  }
  return true;
}

void SoldierFigure::FindHeadPart(engine::GameObject& character) {
  for (const auto& child : character.children()) {
    const auto* part = child->GetComponent<framework::BodyPartHealth>();
    if (!part || !part->isHead()) continue;
    headPart_ = &child->transform();
    const engine::Transform& body = character.transform();
    headPartOffset_ =
        body.InverseTransformPoint(child->transform().position()) - body.InverseTransformPoint(joints_.head->position());
    return;
  }
}

void SoldierFigure::CarryHeadPart() {
  engine::Transform* part = headPart_.get();
  const engine::Transform* head = joints_.head.get();
  if (!part || !head || !part->parent()) return;
  const engine::Transform& body = *part->parent();
  const engine::Vector3 place = body.InverseTransformPoint(head->position()) + headPartOffset_;
  // Unchanged, it stays put: a moved collider costs the physics world a resync.
  if (part->localPosition() != place) part->SetLocalPosition(place);
}

void SoldierFigure::Update() {
  // A part destroyed while playing ends the posing; Turn passes over a missing joint on its own.
  if (!ready_ || !joints_.hips || !joints_.gun || !joints_.muzzle || !joints_.flash || !joints_.tracer) return;
  const float dt = time().deltaTime;
  const Observation seen = Observe();
  if (seen.shot) PlayShot(seen.sniper);
  if (seen.wounded) Bleed();
  Ease(seen, dt);
  Pose(seen);
  CarryHeadPart();
  // After the pose, so that the tracer leaves the muzzle where the gun now is.
  if (seen.shot) TraceShot();
}

SoldierFigure::Observation SoldierFigure::Observe() {
  Observation seen;
  float health = lastHealth_;
  if (const framework::CharacterMotor* motor = motor_.get()) {
    seen.alive = motor->isAlive();
    seen.crouched = (motor->isCrouching() || motor->isInCover()) && !motor->isAimingFromCover();
    seen.aiming = motor->isFiring() || motor->isAimingFromCover() || motor->isScoping();
    seen.grenade = motor->grenadeState();
    framework::Gun* gun = motor->equippedGun();
    if (gun) {
      seen.sniper = gun->isSniper();
      // A drop in the same gun's magazine is a shot; a reload or a change of gun is not.
      seen.shot = lastGun_ == gun && gun->ammo() < lastAmmo_;
      lastAmmo_ = gun->ammo();
    }
    lastGun_ = gun;
  }
  if (const framework::CharacterHealth* own = health_.get()) {
    seen.alive = seen.alive && !own->isDead();
    health = own->health();
  }
  if (const agents::Agent* agent = agent_.get()) {
    seen.alive = agent->alive();
    seen.aiming = agent->state() == agents::AgentState::Shooting;
    seen.shot = agent->shotsFired() > lastShots_;
    lastShots_ = agent->shotsFired();
    health = static_cast<float>(agent->health());
  }
  seen.wounded = health < lastHealth_;
  seen.hit = seen.alive && seen.wounded;
  lastHealth_ = health;
  return seen;
}

void SoldierFigure::Ease(const Observation& seen, float dt) {
  const engine::Vector3 position = transform().position();
  const engine::Vector3 moved = position - lastPosition_;
  lastPosition_ = position;
  float covered = std::sqrt(moved.x * moved.x + moved.z * moved.z);
  // No soldier covers a metre in a frame: that is a placement (a spawn, a respawn), not a stride.
  if (covered > kPlacementDistance) covered = 0;
  if (dt > 0) speed_ = Lerp(speed_, seen.alive ? covered / dt : 0, std::min(1.f, kSpeedSmoothing * dt));
  const float step = covered / kStrideLength * 2 * std::numbers::pi_v<float>;
  // Each foot lands once a stride, at the half turns of the phase.
  const bool footfall = std::floor((phase_ + step) / std::numbers::pi_v<float>) > std::floor(phase_ / std::numbers::pi_v<float>);
  phase_ = std::fmod(phase_ + step, 2 * std::numbers::pi_v<float>);
  if (footfall && speed_ >= kDustSpeed) world()->Subsystem<EffectPools>().Spawn(stepDust, position);

  crouch_ = Approach(crouch_, seen.alive && seen.crouched ? 1.f : 0.f, kPostureRate * dt);
  aim_ = Approach(aim_, seen.alive && seen.aiming ? 1.f : 0.f, kPostureRate * dt);
  recoil_ = seen.shot ? 1.f : Approach(recoil_, 0, dt / kRecoilSeconds);
  flashLeft_ = seen.shot ? kFlashSeconds : std::max(0.f, flashLeft_ - dt);
  flinch_ = seen.hit ? 1.f : Approach(flinch_, 0, dt / kFlinchSeconds);
  const bool threw = lastGrenade_ == framework::GrenadeState::Ready && seen.grenade == framework::GrenadeState::None;
  lastGrenade_ = seen.grenade;
  throwSwing_ = threw && seen.alive ? 1.f : Approach(throwSwing_, 0, dt / kThrowSeconds);
  if (!seen.alive) fall_ = Approach(fall_, 1, dt / kFallSeconds);
}

void SoldierFigure::Pose(const Observation& seen) const {
  // The fall speeds up as it goes, as a toppling body does.
  const float toppled = fall_ * fall_;
  transform().SetLocalEulerAngles({-90 * toppled, 0, 0});
  // Lying on its back, the body's half depth above the ground rather than half in it.
  transform().SetLocalPosition({0, kLyingLift * toppled, 0});
  joints_.hips->SetLocalPosition(hipsRest_ - engine::Vector3{0, kCrouchDrop * crouch_, 0});
  Turn(joints_.waist, 22 * crouch_ - 16 * flinch_ - 6 * aim_ * (1 - crouch_));
  Turn(joints_.neck, -12 * flinch_ - 10 * crouch_);
  PoseLegs();
  PoseArms(seen);
  const float sniperLength = seen.sniper ? 1.45f : 1;
  joints_.gun->SetLocalScale({1, 1, sniperLength});
  joints_.gun->SetLocalPosition(gunRest_ + engine::Vector3{0, 0.1f * aim_, -0.08f * recoil_});
  Turn(joints_.gun, -7 * recoil_);
  joints_.flash->gameObject().SetActive(flashLeft_ > 0);
  joints_.tracer->gameObject().SetActive(flashLeft_ > 0);
}

void SoldierFigure::PoseLegs() const {
  const float swing = std::clamp(speed_ / kFullSwingSpeed, 0.f, 1.f) * kLegSwing * (1 - crouch_);
  const float s = std::sin(phase_);
  const float c = std::cos(phase_);
  // A leg bends at the knee while it swings forward, and is straight while it carries the body.
  Turn(joints_.hipL, -swing * s - 85 * crouch_ - 20 * fall_);
  Turn(joints_.hipR, swing * s - 70 * crouch_ - 20 * fall_);
  Turn(joints_.kneeL, 1.2f * swing * std::max(0.f, c) + 110 * crouch_ + 30 * fall_);
  Turn(joints_.kneeR, 1.2f * swing * std::max(0.f, -c) + 100 * crouch_ + 30 * fall_);
}

void SoldierFigure::PoseArms(const Observation& seen) const {
  const float swing = std::clamp(speed_ / kFullSwingSpeed, 0.f, 1.f) * kArmSwing * (1 - aim_) * std::sin(phase_);
  const float kick = 10 * recoil_;
  const float leftShoulder = Lerp(-50, -82, aim_) + swing + kick;
  const float leftElbow = Lerp(-60, -25, aim_);
  float rightShoulder = Lerp(-35, -70, aim_) - swing + kick;
  float rightElbow = Lerp(-75, -35, aim_);
  if (seen.grenade != framework::GrenadeState::None) {
    // Wound up behind the head with the grenade.
    rightShoulder = 150;
    rightElbow = 40;
  } else if (throwSwing_ > 0) {
    // Over the top and forward: from the wound-up arm to straight ahead.
    rightShoulder = Lerp(290, 150, throwSwing_);
    rightElbow = Lerp(0, 40, throwSwing_);
  }
  // Dead arms fall loose above the head as the body goes over.
  Turn(joints_.shoulderL, Lerp(leftShoulder, -150, fall_), 0, 18 * (1 - fall_));
  Turn(joints_.shoulderR, Lerp(rightShoulder, -150, fall_), 0, -8 * (1 - fall_));
  Turn(joints_.elbowL, leftElbow * (1 - fall_));
  Turn(joints_.elbowR, rightElbow * (1 - fall_));
}

void SoldierFigure::PlayShot(bool sniper) {
  const engine::AudioClip& clip = sniper ? sniperShot : rifleShot;
  if (clip.name.empty()) return;
  if (engine::AudioSource* source = gameObject().GetComponent<engine::AudioSource>()) source->PlayOneShot(clip);
}

void SoldierFigure::Bleed() const {
  const framework::CharacterHealth* health = health_.get();
  if (!health || !health->lastHit()) return;
  world()->Subsystem<EffectPools>().Spawn(bloodEffect, health->lastHit()->position);
}

bool SoldierFigure::AimTarget(engine::Vector3& target) const {
  if (const framework::CharacterMotor* motor = motor_.get()) {
    target = motor->aimPoint();
    return true;
  }
  const agents::Agent* agent = agent_.get();
  const engine::Transform* threat = agent ? agent->target() : nullptr;
  if (!threat) return false;
  target = threat->position() + engine::Vector3{0, kAgentTargetHeight, 0};
  return true;
}

void SoldierFigure::TraceShot() {
  engine::Vector3 target;
  if (!AimTarget(target)) return;
  const engine::Vector3 from = joints_.muzzle->position();
  const engine::Vector3 towards = target - from;
  const float aimed = towards.Magnitude();
  if (aimed < kShortestTracer) return;
  const engine::Vector3 direction = towards / aimed;
  // The shot itself goes to the gun's target; this ray only finds where its line ends, and whether
  // on the static world (no Rigidbody), which shows the impact.
  const auto hit = world()->Subsystem<engine::PhysicsWorld>().Raycast(from, direction, aimed + kTracerOvershoot,
                                                                     engine::LayerMask::All(), engine::QueryTriggers::Ignore);
  const float length = hit ? hit->distance : aimed;
  engine::Transform& tracer = *joints_.tracer;
  tracer.LookAt(from + direction);
  const engine::Vector3 parentScale = tracer.parent() ? tracer.parent()->lossyScale() : engine::Vector3::One();
  tracer.SetLocalScale({1, 1, length / std::max(parentScale.z, kShortestTracer)});
  if (hit && hit->gameObject->GetComponentInParent<engine::Rigidbody>() == nullptr) {
    world()->Subsystem<EffectPools>().Spawn(impactEffect, hit->point);
  }
}

}  // namespace game
