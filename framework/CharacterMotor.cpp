/*
 * Moves and fights for a character by turning stored requests into per-frame steps. MoveTo, Roll,
 * Climb and SetFiring move nothing themselves; they set state that the next Update acts on. Update
 * probes the ground, runs one of roll, climb or walk, counts down the double-tap timers and fires
 * last, so a shot leaves from the position reached that frame. Roll and climb share moveFrom_,
 * moveTo_ and moveElapsed_, which works because neither starts while the other runs. A grenade
 * passes through taking out, readying and throwing in that order, each step refused unless the one
 * before it was done. OnDied ends all this for good, and Update then runs DeadStep alone.
 */
#include "framework/CharacterMotor.h"

#include "engine/physics/LayerMaskReader.h"
#include "engine/scenes/FieldWriters.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/math/Finite.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Log.h"
#include "framework/SharedActionFlags.h"

namespace framework {
namespace {

// A throw leaves this much higher than straight at the aim point, for the arc.
constexpr float kThrowLift = 0.35f;
// The ground ray starts this far above the feet, so that feet sunk a little into the ground still
// find it.
constexpr float kGroundRayLift = 0.5f;
// A roll stops, and a climb lands, this far from the wall or the obstacle's far face.
constexpr float kWallClearance = 0.4f;

// The enum's value is the array index, so callers compare the result with the array size before
// using it.
std::size_t TimerIndex(RollDirection direction) { return static_cast<std::size_t>(direction); }

}  // namespace

// The operation names are the strings that messages arrive under: CharacterHealth sends
// "OnHitTaken" and "OnDied", so renaming one here cuts the motor off from it. rollDuration and
// climbDuration must be above 0 because RollStep and ClimbStep divide by them.
void CharacterMotor::Describe(engine::ComponentType::Builder& type) {
  type.Field<&CharacterMotor::moveSpeed>("moveSpeed").Min(0)  // metres per second at run speed
      .Field<&CharacterMotor::crouchSpeedScale_>("crouchSpeedScale").Range(0, 1)
      .Field<&CharacterMotor::aimHeight>("aimHeight").Finite()
      .Field<&CharacterMotor::SetWeapons, &CharacterMotor::weapons_>("weapons")  // slot 1 first
      .Field<&CharacterMotor::grenades>("grenades").Min(0)
      .Field<&CharacterMotor::SetGrenadeTemplate>("grenadeTemplate")
      .Field<&CharacterMotor::throwImpulse_>("throwImpulse").Min(0)
      .Field<&CharacterMotor::handOffset_>("handOffset").Min(0)
      .Field<&CharacterMotor::deathImpulse_>("deathImpulse").Min(0)
      .Field<&CharacterMotor::SetWorldMask>("worldMask")
      .Field<&CharacterMotor::groundCheckDistance_>("groundCheckDistance").Min(0)
      .Field<&CharacterMotor::fallAcceleration>("fallAcceleration").Min(0)
      .Field<&CharacterMotor::rollDistance>("rollDistance").Min(0)
      .Field<&CharacterMotor::rollDuration>("rollDuration").Above(0)
      .Field<&CharacterMotor::climbReach_>("climbReach").Above(0)
      .Field<&CharacterMotor::climbKneeHeight_>("climbKneeHeight").Min(0)
      .Field<&CharacterMotor::climbHeadHeight_>("climbHeadHeight").Min(0)
      .Field<&CharacterMotor::climbMaxDepth_>("climbMaxDepth").Above(0)
      .Field<&CharacterMotor::climbDuration_>("climbDuration").Above(0)
      .Field<&CharacterMotor::doubleTapDelay>("doubleTapDelay").Min(0)
      .Operation<&CharacterMotor::OnHitTaken>("OnHitTaken")
      .Operation<&CharacterMotor::OnDied>("OnDied")
      .Operation<&CharacterMotor::EquipSlot>("EquipSlot")
      .Operation<&CharacterMotor::Reload>("Reload");
}

void CharacterMotor::SetWeapons(std::vector<engine::Handle<Gun>> weapons) {
  weapons_ = std::move(weapons);
  // The old slot number may lie past the end of the new list, and equippedGun() indexes without an
  // upper check.
  equippedSlot_ = 0;
}

void CharacterMotor::Awake() {
  // A copy of a motor caught mid-move has not begun that move (nor counted its climb).
  rolling_ = false;
  // Cleared directly and not through EndClimb, which would end a custom action that this copy
  // never began.
  climbing_ = false;
  health_ = gameObject().GetComponent<CharacterHealth>();
  body_ = gameObject().GetComponent<engine::Rigidbody>();
  // Kinematic while alive, so that physics does not compete with the positions the motor sets;
  // OnDied reverses it.
  if (engine::Rigidbody* body = body_.get()) body->SetIsKinematic(true);
  for (const auto& weapon : weapons_) {
    if (Gun* gun = weapon.get()) {
      gun->SetOwner(&gameObject());
      gun->SetEnabled(false);
    }
  }
  OnMotorAwake();
}

void CharacterMotor::Start() { OnMotorStart(); }

void CharacterMotor::Update() {
  if (!alive_) {
    DeadStep();
    return;
  }
  // Uses the flags as they stand before the move, so the frame in which a roll or climb ends still
  // does not fall. A fall speed gained before a roll in mid-air is kept, and the fall goes on from
  // it afterwards.
  GroundStep(!rolling_ && !climbing_);
  if (rolling_) {
    RollStep();
  } else if (climbing_) {
    ClimbStep();
  } else {
    MoveStep();
  }
  TickDoubleTapTimers();
  if (firing_) {
    FireStep();
  } else {
    aimingFromCover_ = false;
  }
}

void CharacterMotor::OnDisable() {
  // A climb cut short must not leave the shared custom-action flag set for good.
  if (climbing_) EndClimb();
  // A roll holds nothing shared, so dropping the flag is enough; the character stays where the
  // roll had taken it.
  rolling_ = false;
}

std::optional<engine::RaycastHit> CharacterMotor::CastAtWorld(engine::Vector3 origin, engine::Vector3 direction,
                                                              float distance) const {
  if (!world()) return std::nullopt;
  auto& physics = world()->Subsystem<engine::PhysicsWorld>();
  // All hits are needed, since the character's own colliders or a loose body may lie in front of
  // the world. The first hit that passes the filters is taken as the nearest, so this depends on
  // the hits being listed by distance. It is returned as a copy because the next cast overwrites
  // castHits_.
  physics.RaycastAll(origin, direction, distance, castHits_, worldMask_, engine::QueryTriggers::Ignore);
  for (const engine::RaycastHit& hit : castHits_) {
    if (hit.gameObject->IsInSubtreeOf(gameObject())) continue;
    // Bodies (characters, grenades, crates) are no ground to stand on or obstacle to climb.
    if (hit.collider->attachedRigidbody()) continue;
    return hit;
  }
  return std::nullopt;
}

void CharacterMotor::SetHeight(float y) {
  const engine::Vector3 position = transform().position();
  transform().SetPosition({position.x, y, position.z});
}

void CharacterMotor::GroundStep(bool mayFall) {
  const float dt = time().deltaTime;
  const bool falls = mayFall && fallAcceleration > 0;
  const float fallSpeed = falls ? fallSpeed_ + fallAcceleration * dt : 0;
  const float fallStep = fallSpeed * dt;
  const engine::Vector3 feet = transform().position();
  // The ray reaches as far as this frame's fall, so a fast fall cannot pass through the ground.
  // With a speed of 5, an acceleration of 10 and a frame of 0.1 s, the new speed is 6 and the step
  // 0.6, so the ray is 0.5 + 0.6 = 1.1 long and ground 0.45 below the feet is landed on.
  const auto ground = CastAtWorld(feet + engine::Vector3::Up() * kGroundRayLift, -engine::Vector3::Up(),
                                  kGroundRayLift + std::max(groundCheckDistance_, fallStep));
  // How far below the feet the ground lies; negative when the feet are sunk into it.
  const float drop = ground ? ground->distance - kGroundRayLift : INFINITY;
  // Without a hit the drop is infinite and fails both tests, so ground is read below only when
  // there is one.
  if (drop <= groundCheckDistance_ || (falls && drop <= fallStep)) {
    // Height is corrected only on landing. A character already standing with the ground 0.1 below
    // its feet is left as it is.
    if (fallSpeed_ > 0 || drop > groundCheckDistance_) SetHeight(ground->point.y);
    grounded_ = true;
    fallSpeed_ = 0;
    return;
  }
  grounded_ = false;
  if (!falls) return;
  fallSpeed_ = fallSpeed;
  SetHeight(feet.y - fallStep);
}

bool CharacterMotor::Roll(RollDirection direction) {
  if (!alive_ || rolling_ || climbing_ || !world()) return false;
  const engine::Vector3 local = direction == RollDirection::Left    ? -engine::Vector3::Right()
                                : direction == RollDirection::Right ? engine::Vector3::Right()
                                                                    : -engine::Vector3::Forward();
  const engine::Vector3 way = engine::Flat(transform().TransformDirection(local)).Normalized();
  // A direction with no level part has no length left, and a roll without a direction is refused.
  if (way.SqrMagnitude() == 0) return false;
  const engine::Vector3 from = transform().position();
  float distance = rollDistance;
  // The ray is longer than the roll by the clearance, so a wall just past the end still shortens
  // it. With a distance of 3 the ray is 3.4 long: a wall at 2 leaves a roll of 1.6, and one at 0.3
  // leaves 0, a roll on the spot that still lasts rollDuration.
  if (const auto wall = CastAtWorld(from + engine::Vector3::Up() * climbKneeHeight_, way, rollDistance + kWallClearance)) {
    distance = std::max(0.0f, wall->distance - kWallClearance);
  }
  moveFrom_ = from;
  moveTo_ = from + way * distance;
  moveElapsed_ = 0;
  rolling_ = true;
  return true;
}

void CharacterMotor::RollStep() {
  moveElapsed_ += time().deltaTime;
  const float t = std::min(1.0f, moveElapsed_ / rollDuration);
  const engine::Vector3 at = moveFrom_ + (moveTo_ - moveFrom_) * t;
  // Only x and z come from the roll; the height stays with GroundStep, which may have just changed
  // it.
  transform().SetPosition({at.x, transform().position().y, at.z});
  if (t >= 1) rolling_ = false;
}

float CharacterMotor::aimYaw() const {
  engine::Vector3 heading = engine::Flat(aimPoint_ - aimOrigin());
  // The limit is on the squared length, so a level offset under 0.0001 counts as aiming straight
  // up or down.
  if (heading.SqrMagnitude() < 1e-8f) heading = engine::Flat(transform().forward());
  return std::atan2(heading.x, heading.z) * 180.0f / std::numbers::pi_v<float>;
}

float CharacterMotor::AimAngleOffset(RollDirection direction) {
  switch (direction) {
    case RollDirection::Left:
      return -90;
    case RollDirection::Right:
      return 90;
    case RollDirection::Back:
      break;
  }
  return 180;
}

bool CharacterMotor::FindClimbTarget(float aimAngleOffset) {
  // Reset before any check, so a failed search never leaves an earlier target for Climb to use.
  climbTarget_.reset();
  if (!alive_ || !std::isfinite(aimAngleOffset)) return false;
  const engine::Vector3 way = engine::Quaternion::AngleAxis(aimYaw() + aimAngleOffset, engine::Vector3::Up()) *
                              engine::Vector3::Forward();
  const engine::Vector3 feet = transform().position();
  const engine::Vector3 knee = feet + engine::Vector3::Up() * climbKneeHeight_;
  const auto nearFace = CastAtWorld(knee, way, climbReach_);
  if (!nearFace) return false;
  // Anything at head height over the obstacle's whole depth makes it too tall to get over.
  const float across = nearFace->distance + climbMaxDepth_;
  if (CastAtWorld(feet + engine::Vector3::Up() * climbHeadHeight_, way, across + kWallClearance)) return false;
  // Back from beyond the deepest obstacle allowed; a ray that starts inside a deeper one misses it.
  const auto farFace = CastAtWorld(knee + way * across, -way, climbMaxDepth_);
  // With reach and depth at 1 and the near face at 0.6, the ray back starts 1.6 ahead and ends at
  // 0.6. An obstacle 0.5 deep shows its far face at 1.1, which puts the landing at 1.5. A face of
  // another object says nothing about where this obstacle ends, so it is refused.
  if (!farFace || farFace->gameObject != nearFace->gameObject) return false;
  const engine::Vector3 landing = farFace->point + way * kWallClearance;
  // The landing keeps the height of the feet at the time of the search; if the ground beyond is
  // lower, GroundStep deals with it once the climb is over.
  climbTarget_ = ClimbTarget{nearFace->gameObject, way, {landing.x, feet.y, landing.z}};
  return true;
}

bool CharacterMotor::Climb() {
  if (!alive_ || rolling_ || climbing_ || !climbTarget_) return false;
  moveFrom_ = transform().position();
  // The landing is copied, so a new search that resets climbTarget_ does not disturb a climb under
  // way.
  moveTo_ = climbTarget_->landing;
  moveElapsed_ = 0;
  climbing_ = true;
  // A climb is a custom action: others (enemy fire) hold back while any character runs one.
  world()->Subsystem<SharedActionFlags>().BeginCustomAction();
  return true;
}

void CharacterMotor::ClimbStep() {
  moveElapsed_ += time().deltaTime;
  const float t = std::min(1.0f, moveElapsed_ / climbDuration_);
  // Up over the top and down on the far side: the arc peaks at head height, which the search
  // found clear.
  const float lift = climbHeadHeight_ * std::sin(std::numbers::pi_v<float> * t);
  // Sets the height as well, replacing whatever GroundStep did this frame. With a head height of
  // 1.6 the lift is about 1.13 a quarter of the way, 1.6 halfway and 0 at the end.
  transform().SetPosition(moveFrom_ + (moveTo_ - moveFrom_) * t + engine::Vector3::Up() * lift);
  if (t >= 1) EndClimb();
}

// The counterpart of the BeginCustomAction in Climb. Finishing, being disabled and dying all come
// through here, and each checks climbing_ or runs only during a climb, so the two calls stay
// paired. The used target is dropped, so another climb needs a new search.
void CharacterMotor::EndClimb() {
  climbing_ = false;
  world()->Subsystem<SharedActionFlags>().EndCustomAction();
  climbTarget_.reset();
}

bool CharacterMotor::ClimbOrRoll(RollDirection direction) {
  // The search looks relative to the aim, while Roll goes by the body's facing, so the two may
  // head different ways. Once a target is found the answer is Climb's, with no roll to fall back
  // on.
  if (FindClimbTarget(AimAngleOffset(direction))) return Climb();
  return Roll(direction);
}

float CharacterMotor::doubleTapTimer(RollDirection direction) const {
  const std::size_t index = TimerIndex(direction);
  return index < doubleTapTimers_.size() ? doubleTapTimers_[index] : 0;
}

void CharacterMotor::StartDoubleTapTimer(RollDirection direction) {
  const std::size_t index = TimerIndex(direction);
  if (index >= doubleTapTimers_.size()) {
    engine::log::Error("CharacterMotor on " + gameObject().name() + ": no double-tap timer for direction " +
                       std::to_string(index));
    return;
  }
  doubleTapTimers_[index] = doubleTapDelay;
}

void CharacterMotor::TickDoubleTapTimers() {
  for (float& timer : doubleTapTimers_) timer = std::max(0.0f, timer - time().deltaTime);
}

void CharacterMotor::MoveTo(engine::Vector3 target, float speed) {
  // A refused call leaves an earlier move running.
  if (!IsFinite(target) || !std::isfinite(speed) || speed <= 0) {
    engine::log::Error("CharacterMotor on " + gameObject().name() + " refused a move: target and speed must be finite, speed above 0");
    return;
  }
  moveTarget_ = target;
  speed_ = speed;
  moving_ = true;
}

// Does not run during a roll or climb, but moving_ stays set, so the walk resumes towards the same
// target afterwards.
void CharacterMotor::MoveStep() {
  if (!moving_) return;
  const engine::Vector3 position = transform().position();
  const engine::Vector3 toTarget = moveTarget_ - position;
  const float distance = toTarget.Magnitude();
  // With a moveSpeed of 4, walking at 0.5 while crouched at 0.5 covers 4 * 0.5 * 0.5 * 0.1 = 0.1
  // in a frame of 0.1 s.
  const float step = moveSpeed * speed_ * (crouching_ ? crouchSpeedScale_ : 1.0f) * time().deltaTime;
  // Landing exactly on the target avoids overshooting it, and also catches a distance of 0 before
  // the division below.
  if (distance <= step) {
    transform().SetPosition(moveTarget_);
    moving_ = false;
    return;
  }
  transform().SetPosition(position + toTarget * (step / distance));
}

void CharacterMotor::SetScoping(bool scoping) {
  if (scoping == scoping_) return;
  scoping_ = scoping;
  OnScopingChanged(scoping);
}

void CharacterMotor::SetCrouching(bool crouching) { crouching_ = crouching && alive_; }

void CharacterMotor::AimAt(engine::Vector3 point) {
  // The last good aim point stays in use; a non-finite one would spread into the aim's heading,
  // shots and throws.
  if (!IsFinite(point)) {
    engine::log::Error("CharacterMotor on " + gameObject().name() + " refused a non-finite aim point");
    return;
  }
  aimPoint_ = point;
}

engine::Vector3 CharacterMotor::aimOrigin() const { return transform().position() + engine::Vector3::Up() * aimHeight; }

bool CharacterMotor::isInHitReaction() const { return world() && !engine::HasReached(time().time, reactionUntil_); }

void CharacterMotor::FireStep() {
  if (!OnFireStepStarting()) {
    aimingFromCover_ = false;
    OnFireStep(false);
    return;
  }
  // Follows cover alone, so the character keeps leaning out even in frames where the gun cannot
  // shoot.
  aimingFromCover_ = inCover_;
  bool fired = false;
  Gun* gun = equippedGun();
  if (gun && !weaponBlocked_ && !rolling_ && !climbing_ && !isInHitReaction() && grenadeState_ == GrenadeState::None) {
    fired = gun->Fire(aimOrigin(), aimPoint_ - aimOrigin());
  }
  OnFireStep(fired);
}

Gun* CharacterMotor::equippedGun() const {
  // Slots count from 1 and the list from 0. No upper check is needed, because EquipSlot refuses
  // slots past the end and SetWeapons resets the slot. The result may still be null when the gun
  // behind the handle is gone.
  if (equippedSlot_ < 1) return nullptr;
  return weapons_[static_cast<std::size_t>(equippedSlot_ - 1)].get();
}

void CharacterMotor::EquipSlot(int slot) {
  if (slot > weaponCount()) return;
  equippedSlot_ = slot < 1 ? 0 : slot;
  for (int i = 0; i < weaponCount(); ++i) {
    // Visits every gun so that at most one ends up enabled: slot 2 of 3 enables index 1 and
    // disables the others, and slot 0 matches none.
    if (Gun* gun = weapons_[static_cast<std::size_t>(i)].get()) gun->SetEnabled(i + 1 == equippedSlot_);
  }
}

bool CharacterMotor::Reload() {
  Gun* gun = equippedGun();
  if (!alive_ || !gun) return false;
  // Asked last, so an override hears only of requests from a living character with a gun in hand.
  if (!OnReloadRequested()) return false;
  return gun->Reload();
}

bool CharacterMotor::TakeOutGrenade() {
  // Checks the stock without taking from it; the count drops in ThrowGrenade, so a cancelled
  // grenade costs nothing.
  if (!alive_ || grenadeState_ != GrenadeState::None || !grenadeTemplate_ || !OnGrenadeStockCheck()) {
    return false;
  }
  if (!OnGrenadeTakeOutRequested()) return false;
  grenadeState_ = GrenadeState::TakenOut;
  return true;
}

bool CharacterMotor::ReadyGrenade() {
  if (!alive_ || grenadeState_ != GrenadeState::TakenOut) return false;
  grenadeState_ = GrenadeState::Ready;
  return true;
}

engine::Vector3 CharacterMotor::ThrowDirection() const {
  const engine::Vector3 straight = (aimPoint_ - aimOrigin()).Normalized();
  // The lift is added to a unit vector, so its effect does not depend on how far away the aim
  // point is. A level aim leaves at about 19 degrees upwards.
  const engine::Vector3 lifted = (straight + engine::Vector3::Up() * kThrowLift).Normalized();
  return lifted.SqrMagnitude() > 0 ? lifted : transform().forward();
}

Grenade* CharacterMotor::ThrowGrenade() {
  if (!alive_ || grenadeState_ != GrenadeState::Ready || !world()) return nullptr;
  // Cleared before anything can fail, so a failed throw also has to start again from taking a
  // grenade out.
  grenadeState_ = GrenadeState::None;
  const engine::Vector3 direction = ThrowDirection();
  engine::GameObject* thrown = world()->Instantiate(*grenadeTemplate_.object, aimOrigin() + direction * handOffset_,
                                                   engine::Quaternion::Identity());
  Grenade* grenade = thrown ? thrown->GetComponent<Grenade>() : nullptr;
  if (!grenade) {
    engine::log::Error("CharacterMotor on " + gameObject().name() + ": grenade template \"" + grenadeTemplate_.name +
                       "\" has no Grenade");
    if (thrown) world()->Destroy(thrown);
    return nullptr;
  }
  OnGrenadeThrow(*grenade);
  // A refused throw removes the new object and leaves the count untouched.
  if (!grenade->Throw(direction * throwImpulse_, &gameObject())) {
    world()->Destroy(thrown);
    return nullptr;
  }
  // A stock kept elsewhere (OnGrenadeStockCheck) may throw with none counted here.
  if (grenades > 0) --grenades;
  return grenade;
}

void CharacterMotor::OnHitTaken(const HitRecord& hit) {
  if (!alive_) return;
  // A later, shorter reaction never cuts a longer one short: a hit at 10 s with a delay of 0.5
  // holds until 10.5, and another at 10.2 with 0.1 does not change that.
  reactionUntil_ = std::max(reactionUntil_, time().time + hit.reactionDelay);
  // Stored at each hit because "OnDied" carries no hit; OnDied uses the latest one for its push.
  lastHitPush_ = -hit.normal;
}

void CharacterMotor::OnDied() {
  if (!alive_) return;
  alive_ = false;
  firing_ = false;
  moving_ = false;
  crouching_ = false;
  grenadeState_ = GrenadeState::None;
  aimingFromCover_ = false;
  rolling_ = false;
  if (climbing_) EndClimb();
  if (engine::Rigidbody* body = body_.get()) {
    // Must come before the push, since a kinematic body does not respond to forces.
    body->SetIsKinematic(false);
    body->AddForce(lastHitPush_ * deathImpulse_, engine::ForceMode::Impulse);
  }
}

void CharacterMotor::DeadStep() {
  // Repeated every dead frame, because SetWeaponBlocked still accepts a change after death.
  crouching_ = false;
  weaponBlocked_ = false;
  // The body falls by physics now; the motor only keeps track of where the ground is.
  GroundStep(false);
  if (!firstDeadFrameDone_) {
    firstDeadFrameDone_ = true;
    OnFirstDeadFrame();
  }
  OnDeadFrame();
}

}  // namespace framework
