#include "game/combat/explodeDrum.h"

#include <array>
#include <limits>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/World.h"
#include "engine/math/Quaternion.h"
#include "engine/messages/MessageArg.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Log.h"
#include "engine/scenes/FieldWriters.h"
#include "framework/BodyPartHealth.h"
#include "framework/ThirdPersonCamera.h"
#include "game/settings/GameSettings.h"

namespace game {
namespace {

// The framework's shared collider buffer: a blast reaches no more colliders than this.
constexpr std::size_t kMaxColliders = 256;
// Away from the struck point towards the barrel. A collider is struck at its own place, so one at
// the barrel's place gives no direction at all.
engine::Vector3 BlastNormal(engine::Vector3 barrel, engine::Vector3 point, float distance) {
  return distance > std::numeric_limits<float>::min() ? (barrel - point) / distance : engine::Vector3{};
}

}  // namespace

void explodeDrum::Describe(engine::ComponentType::Builder& type) {
  type.Field<&explodeDrum::Explosion>("Explosion")
      .Field<&explodeDrum::ExplosionRadius>("ExplosionRadius").Above(0)
      .Field<&explodeDrum::CenterDamage>("CenterDamage").Min(0)
      .Field<&explodeDrum::ShakeDuration>("ShakeDuration").Above(0)
      .Field<&explodeDrum::ShakeIntensity>("ShakeIntensity").Min(0)
      .Field<&explodeDrum::Explodeee>("Explodeee")
      .Operation<&explodeDrum::explode>("explode")
      .Operation<&explodeDrum::OnHit>("OnHit");
}

void explodeDrum::Update() {
  if (Explodeee) explode();
}

void explodeDrum::OnHit(const framework::HitRecord& hit) {
  if (hit.hitType == framework::HitType::Explosion) Explodeee = true;
}

void explodeDrum::explode() {
  // A shot and a blast may both reach the barrel before it is gone at the end of the frame.
  if (_hasExploded) return;
  ShakeCamera();
  _hasExploded = true;
  ShowExplosion();
  HitSurroundings();
  world()->Destroy(&gameObject());
}

void explodeDrum::ShakeCamera() const {
  if (!world()->Subsystem<GameSettings>().values().cameraShake) return;
  engine::GameObject* camera = world()->FindWithTag("MainCamera");
  if (!camera) return;
  if (auto* follow = camera->GetComponent<framework::ThirdPersonCamera>()) {
    follow->Shake(transform().position(), ShakeIntensity, ShakeDuration);
  }
}

void explodeDrum::ShowExplosion() const {
  if (!Explosion) return;
  engine::GameObject* effect = world()->Instantiate(*Explosion.object, transform().position(), engine::Quaternion::Identity());
  effect->SetActive(true);
}

void explodeDrum::HitSurroundings() {
  const engine::Vector3 centre = transform().position();
  std::array<engine::Collider*, kMaxColliders> found{};
  const int count = world()->Subsystem<engine::PhysicsWorld>().OverlapSphereNonAlloc(
      centre, ExplosionRadius, found, engine::LayerMask::All(), engine::QueryTriggers::Ignore);
  struct Struck {
    engine::Handle<engine::GameObject> object;
    engine::Vector3 point;
    engine::Vector3 normal;
    float fraction;
  };
  // Gathered first: a hit may destroy what a later collider belongs to.
  std::vector<Struck> struck;
  for (int i = 0; i < count; ++i) {
    engine::Collider& collider = *found[static_cast<std::size_t>(i)];
    // A character is hit once, through its main collider, not once per body part.
    if (collider.gameObject().GetComponent<framework::BodyPartHealth>()) continue;
    const engine::Vector3 point = collider.transform().position();
    const float distance = engine::Distance(centre, point);
    if (!(distance < ExplosionRadius)) continue;
    struck.push_back({&collider.gameObject(), point, BlastNormal(centre, point, distance),
                      1 - distance / ExplosionRadius});
  }
  for (const Struck& hit : struck) {
    if (engine::GameObject* target = hit.object.get()) Apply(*target, hit.point, hit.normal, hit.fraction);
  }
}

void explodeDrum::Apply(engine::GameObject& target, engine::Vector3 position, engine::Vector3 normal, float fraction) {
  const float damage = CenterDamage * fraction;
  if (!(damage > std::numeric_limits<float>::min())) return;
  framework::HitRecord hit;
  hit.position = position;
  hit.normal = normal;
  hit.damage = damage;
  hit.target = &target;
  hit.hitType = framework::HitType::Explosion;
  hit.reactionDelay = 0;
  engine::log::Info("target" + target.name() + " (GameObject)");
  // The player is shaken by a barrel, never hurt by one.
  if (!target.CompareTag("Player")) {
    target.SendMessage("OnHit", engine::MessageArg::Record(hit), engine::SendOptions::DontRequireReceiver);
  }
}

}  // namespace game
