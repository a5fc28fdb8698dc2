#include "app/autoplay/MissionPilot.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "agents/Agent.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "framework/BodyPartHealth.h"
#include "framework/CharacterHealth.h"
#include "framework/CharacterMotor.h"
#include "framework/Grenade.h"
#include "framework/Gun.h"
#include "framework/PlayerInput.h"
#include "framework/ThrownGrenades.h"

namespace app {
namespace {

constexpr std::string_view kControls = "Mission/HUD/Controls/";
constexpr float kDegrees = 180.0f / std::numbers::pi_v<float>;
// Below this share of its health the soldier spends a medkit.
constexpr float kLowHealthShare = 0.35f;
// A grenade this close to the soldier, with its fuse burning, is worth leaving the cover for.
constexpr float kGrenadeDanger = 6;
// Enemies this close to the target count as its group.
constexpr float kGroupRadius = 5;
constexpr int kGroup = 3;
// Grenades are few; one every so often keeps some for the groups that come later.
constexpr double kGrenadeInterval = 8;
// Far targets are for a sniper rifle, when the player owns one; the assault rifle comes back only
// for targets well inside that, so that the guns do not flap.
constexpr float kFarTarget = 18;
constexpr float kNearTarget = 10;
constexpr int kSniperRifles = 3;
// How long nothing may be in sight before the soldier moves on to the next cover point.
constexpr double kPatience = 2.5;
// A share of the aim error corrected per frame: the camera follows a frame late, so a full
// correction would overshoot.
constexpr float kAimGain = 0.6f;

std::string Control(std::string_view name) { return std::string(kControls) + std::string(name); }

float YawOf(engine::Vector3 d) { return std::atan2(d.x, d.z) * kDegrees; }
// Positive looks down, as the look zone's pitch does.
float PitchOf(engine::Vector3 d) { return -std::asin(std::clamp(d.y, -1.0f, 1.0f)) * kDegrees; }
float Wrapped(float degrees) { return std::remainder(degrees, 360.0f); }

bool IsAlive(const engine::GameObject& enemy) {
  if (const auto* health = enemy.GetComponent<framework::CharacterHealth>()) return !health->isDead();
  if (const auto* agent = enemy.GetComponent<agents::Agent>()) return agent->alive();
  return false;
}

// What the aim can land on: no trigger, and nothing pushed about by physics.
bool IsSolid(const engine::Collider& collider) {
  if (collider.isTrigger()) return false;
  const engine::Rigidbody* body = collider.attachedRigidbody();
  return !body || body->isKinematic();
}

const engine::GameObject* HeadOf(const engine::GameObject& enemy) {
  for (const auto& child : enemy.children()) {
    const auto* part = child->GetComponent<framework::BodyPartHealth>();
    if (part && part->isHead()) return child.get();
  }
  return nullptr;
}

void CollectGrenades(const std::vector<std::shared_ptr<engine::GameObject>>& objects,
                     std::vector<const framework::Grenade*>& found) {
  for (const auto& object : objects) {
    if (object->destroyed() || !object->activeInHierarchy()) continue;
    if (const auto* grenade = object->GetComponent<framework::Grenade>()) found.push_back(grenade);
    CollectGrenades(object->children(), found);
  }
}

std::vector<const framework::Grenade*> GrenadesIn(const std::vector<std::shared_ptr<engine::GameObject>>& roots) {
  std::vector<const framework::Grenade*> found;
  CollectGrenades(roots, found);
  return found;
}

}  // namespace

MissionPilot::MissionPilot(engine::World& world, std::uint64_t seed) : world_(world), hands_(world), random_(seed) {}

void MissionPilot::LetGo() {
  for (const char* name : {"Fire", "Block", "Zoom"}) hands_.Hold(name, false);
}

void MissionPilot::Step(double seconds) {
  if (StartMission()) return;
  // Looked up once a frame, since the searches by tag walk the whole scene, and let go at the end
  // of the step, since the scene may change before the next.
  player_ = world_.FindWithTag("Player");
  enemies_ = world_.FindGameObjectsWithTag("Enemy");
  Decide(seconds);
  player_ = nullptr;
  enemies_.clear();
}

void MissionPilot::Decide(double seconds) {
  auto* motor = player_ ? player_->GetComponent<framework::CharacterMotor>() : nullptr;
  if (!motor || !motor->isAlive()) return LetGo();
  sinceGrenade_ += seconds;
  sinceMedkit_ += seconds;
  sinceSwitch_ += seconds;
  Fight(*motor, seconds);
}

bool MissionPilot::StartMission() { return hands_.Click("Mission/HUD/Objective/Play"); }

void MissionPilot::Fight(framework::CharacterMotor& motor, double seconds) {
  // While it runs between cover points the soldier's own input is off; a finger would only wait.
  if (motor.isMoving()) return LetGo();
  if (HealIfLow(motor) || DodgeGrenade(motor)) return;
  const std::optional<Target> target = NearestVisibleEnemy(motor);
  if (!target) return Advance(seconds);
  sinceSeen_ = 0;
  const framework::Gun* gun = motor.equippedGun();
  if (gun && gun->isReloading()) return TakeCover();
  if (SwitchGunFor(*target, gun)) return;
  if (ThrowAtGroup(*target)) return;
  PopUpAndFire(AimAt(*target), seconds);
}

std::optional<MissionPilot::Target> MissionPilot::NearestVisibleEnemy(const framework::CharacterMotor& motor) {
  const engine::Vector3 eye = motor.aimOrigin();
  const framework::Gun* gun = motor.equippedGun();
  const bool sniper = gun && gun->isSniper();
  std::optional<Target> nearest;
  for (engine::GameObject* enemy : enemies_) {
    if (!enemy->activeInHierarchy() || !IsAlive(*enemy)) continue;
    const float distance = engine::Distance(eye, enemy->transform().position());
    if (nearest && distance >= nearest->distance) continue;
    if (const std::optional<engine::Vector3> point = AimPointOn(*enemy, sniper)) {
      nearest = Target{enemy, *point, distance};
    }
  }
  return nearest;
}

// With a sniper rifle the head, when in sight; else the chest, when in sight (an assault rifle's
// spread makes a far head the slower kill), else the head.
std::optional<engine::Vector3> MissionPilot::AimPointOn(engine::GameObject& enemy, bool sniper) {
  const auto* motor = player_ ? player_->GetComponent<framework::CharacterMotor>() : nullptr;
  if (!motor) return std::nullopt;
  const engine::Vector3 eye = motor->aimOrigin();
  const engine::GameObject* head = HeadOf(enemy);
  const engine::Vector3 base = enemy.transform().position();
  const engine::Vector3 chest =
      head ? Lerp(base, head->transform().position(), 0.7f) : base + engine::Vector3{0, 1.2f, 0};
  if (head && sniper && FirstHitIs(eye, head->transform().position(), enemy)) {
    return head->transform().position();
  }
  if (FirstHitIs(eye, chest, enemy)) return chest;
  // A soldier in a trench shows no more than its head over the edge.
  if (head && FirstHitIs(eye, head->transform().position(), enemy)) return head->transform().position();
  return std::nullopt;
}

// A shot from `from` towards `to` meets `enemy` before anything else but the soldier itself.
bool MissionPilot::FirstHitIs(engine::Vector3 from, engine::Vector3 to, const engine::GameObject& enemy) {
  const engine::GameObject* player = player_;
  const engine::Vector3 along = to - from;
  world_.Subsystem<engine::PhysicsWorld>().RaycastAll(from, along.Normalized(), along.Magnitude() + 0.5f, hits_,
                                                      engine::LayerMask::All(), engine::QueryTriggers::Ignore);
  for (const engine::RaycastHit& hit : hits_) {
    if (player && hit.gameObject->IsInSubtreeOf(*player)) continue;
    return hit.gameObject->IsInSubtreeOf(enemy);
  }
  return false;
}

// The aim lands on the first solid surface along the camera's line and the shot flies from the gun
// to it, so the camera is turned towards where the gun's line through the target meets something
// solid (the target itself, or the scenery behind it). Steering the shot's own line instead would
// chase an aim point that jumps between near and far surfaces as the camera turns.
bool MissionPilot::AimAt(const Target& target) {
  const engine::GameObject* player = player_;
  const auto* input = player ? player->GetComponent<framework::PlayerInput>() : nullptr;
  const auto* motor = player ? player->GetComponent<framework::CharacterMotor>() : nullptr;
  const engine::Transform* camera = input ? input->aimCamera() : nullptr;
  const float unitsPerPixel = hands_.LookUnitsPerPixel();
  if (!camera || !motor || unitsPerPixel <= 0 || !target.object) return false;
  const engine::Vector3 origin = motor->aimOrigin();
  const engine::Vector3 look = LookPointFor(origin, target.point, input->aimRange);
  const engine::Vector3 wanted = (look - camera->position()).Normalized();
  const engine::Vector3 facing = camera->forward();
  const float yawError = Wrapped(YawOf(wanted) - YawOf(facing));
  const float pitchError = PitchOf(wanted) - PitchOf(facing);
  hands_.Drag({yawError * kAimGain / unitsPerPixel, -pitchError * kAimGain / unitsPerPixel});
  return FirstHitIs(origin, input->aimPoint(), *target.object);
}

engine::Vector3 MissionPilot::LookPointFor(engine::Vector3 origin, engine::Vector3 point, float range) {
  const engine::Vector3 direction = (point - origin).Normalized();
  world_.Subsystem<engine::PhysicsWorld>().RaycastAll(origin, direction, range, hits_, engine::LayerMask::All(),
                                                      engine::QueryTriggers::Ignore);
  for (const engine::RaycastHit& hit : hits_) {
    if ((player_ && hit.gameObject->IsInSubtreeOf(*player_)) || !IsSolid(*hit.collider)) continue;
    return hit.point;
  }
  return origin + direction * range;
}

bool MissionPilot::OwnsASniperRifle() const {
  for (int rifle = 0; rifle < kSniperRifles; ++rifle) {
    if (world_.prefs().GetInt("SniperGunUnlock" + std::to_string(rifle)) == 1) return true;
  }
  return false;
}

// The gun switch steps through the catalogue, the assault rifles first, then the sniper rifles;
// a step onto a gun the player does not own equips nothing, so the soldier keeps stepping.
bool MissionPilot::SwitchGunFor(const Target& target, const framework::Gun* gun) {
  if (!gun || sinceSwitch_ < 0.4) return false;
  // A target without a head (the boss) takes no head-shot, and the rifle's slow fire only drags
  // the fight out.
  const bool headShot = target.object && HeadOf(*target.object);
  const bool wantSniper = headShot && (gun->isSniper() ? target.distance > kNearTarget : target.distance > kFarTarget);
  if (wantSniper == gun->isSniper() || (wantSniper && !OwnsASniperRifle())) return false;
  sinceSwitch_ = 0;
  return hands_.Click(Control(wantSniper ? "GunSwitch/Next" : "GunSwitch/Previous"));
}

bool MissionPilot::HealIfLow(const framework::CharacterMotor& motor) {
  const framework::CharacterHealth* health = motor.health();
  if (!health || sinceMedkit_ < 1 || health->health() > health->maxHealth() * kLowHealthShare) return false;
  if (!hands_.Click(Control("Medkit"))) return false;
  sinceMedkit_ = 0;
  return true;
}

bool MissionPilot::DodgeGrenade(const framework::CharacterMotor& motor) {
  auto& thrown = world_.Subsystem<framework::ThrownGrenades>();
  if (!thrown.AnyInFlight()) return false;
  const engine::GameObject* player = &motor.gameObject();
  const engine::Vector3 at = player->transform().position();
  for (const framework::Grenade* bomb : GrenadesIn(world_.roots())) {
    if (!bomb->thrown() || bomb->exploded() || bomb->thrower() == player) continue;
    if (engine::Distance(bomb->transform().position(), at) > std::max(kGrenadeDanger, bomb->radius)) continue;
    LetGo();
    return hands_.Click(Control("CoverRight")) || hands_.Click(Control("CoverLeft"));
  }
  return false;
}

bool MissionPilot::ThrowAtGroup(const Target& target) {
  if (sinceGrenade_ < kGrenadeInterval || !target.object) return false;
  int group = 0;
  for (engine::GameObject* enemy : enemies_) {
    if (!enemy->activeInHierarchy() || !IsAlive(*enemy)) continue;
    if (engine::Distance(enemy->transform().position(), target.object->transform().position()) < kGroupRadius) ++group;
  }
  if (group < kGroup || !hands_.Usable(Control("Grenade"))) return false;
  hands_.Hold("Block", false);
  if (!AimAt(target)) return false;
  sinceGrenade_ = 0;
  return hands_.Click(Control("Grenade"));
}

void MissionPilot::Advance(double seconds) {
  TakeCover();
  sinceSeen_ += seconds;
  if (sinceSeen_ < kPatience) return;
  sinceSeen_ = 0;
  // On along the row, and back along it from its end, so that every cover point is tried.
  if (hands_.Click(Control(rightwards_ ? "CoverRight" : "CoverLeft"))) return;
  rightwards_ = !rightwards_;
  hands_.Click(Control(rightwards_ ? "CoverRight" : "CoverLeft"));
}

void MissionPilot::TakeCover() {
  hands_.Hold("Fire", false);
  hands_.Hold("Block", true);
}

void MissionPilot::PopUpAndFire(bool onTarget, double seconds) {
  rhythm_ += seconds;
  if (rhythm_ >= burst_ + breath_) {
    rhythm_ = 0;
    burst_ = std::uniform_real_distribution<double>(1.2, 2.4)(random_);
    breath_ = std::uniform_real_distribution<double>(0.3, 0.8)(random_);
  }
  if (rhythm_ >= burst_) return TakeCover();
  hands_.Hold("Block", false);
  hands_.Hold("Fire", onTarget);
}

}  // namespace app
