/*
 * Takes a grenade from the throw to the blast. Throw pushes the body, remembers the thrower and
 * sets a deadline on the world's scaled clock; Update checks that deadline and calls Explode,
 * which can also be called directly, even on a grenade that was not thrown. Explode first gathers
 * the distinct targets and only then passes them to HitTarget one by one. Neither thrown_ nor
 * exploded_ is ever cleared, so a grenade flies once and explodes once.
 */
#include "framework/Grenade.h"

#include "engine/physics/LayerMaskReader.h"
#include "engine/scenes/FieldWriters.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Log.h"
#include "framework/CharacterHealth.h"
#include "framework/ThrownGrenades.h"

namespace framework {
namespace {

// More colliders than any blast in the game reaches; further ones are not hit.
constexpr int kMaxColliders = 64;

// A character is one target however many of its parts the blast reaches.
engine::GameObject* BlastTarget(engine::GameObject& struck) {
  // Colliders on an arm and a leg both resolve to the same character object, which is what lets
  // Explode recognise the second as a duplicate.
  CharacterHealth* character = struck.GetComponentInParent<CharacterHealth>();
  return character ? &character->gameObject() : &struck;
}

}  // namespace

void Grenade::Describe(engine::ComponentType::Builder& type) {
  type.Field<&Grenade::fuse>("fuse").Min(0)
      .Field<&Grenade::radius>("radius").Above(0)
      .Field<&Grenade::damage>("damage").Min(0)
      .Field<&Grenade::reactionDelay_>("reactionDelay").Min(0)
      .Field<&Grenade::SetTargetMask>("targetMask")
      .Field<&Grenade::SetExplosionTemplate>("explosionTemplate")
      .Operation<&Grenade::Explode>("Explode");
}

bool Grenade::Throw(engine::Vector3 impulse, engine::GameObject* thrower) {
  if (thrown_ || !world()) {
    engine::log::Error("Grenade " + gameObject().name() + " cannot be thrown: " + (thrown_ ? "already thrown" : "not in a world"));
    return false;
  }
  auto* body = gameObject().GetComponent<engine::Rigidbody>();
  if (!body) {
    engine::log::Error("Grenade " + gameObject().name() + " cannot be thrown: its object has no Rigidbody");
    return false;
  }
  // Nothing has changed before this point, so a refused throw can simply be tried again.
  body->AddForce(impulse, engine::ForceMode::Impulse);
  thrower_ = thrower;
  thrown_ = true;
  world()->Subsystem<ThrownGrenades>().Add(*this);
  // The fuse is read once, here: thrown at 12 s with a fuse of 3, the deadline is 15 s, and later
  // changes to fuse do not move it.
  explodesAt_ = time().time + fuse;
  return true;
}

void Grenade::Update() {
  if (thrown_ && !exploded_ && engine::HasReached(time().time, explodesAt_)) Explode();
}

void Grenade::Explode() {
  if (exploded_ || !world()) return;
  // Set before any hook or message runs, so that a handler calling Explode again returns at once
  // instead of starting a second blast.
  exploded_ = true;
  const engine::Vector3 centre = transform().position();
  if (explosionTemplate_) world()->Instantiate(*explosionTemplate_.object, centre, engine::Quaternion::Identity());
  std::array<engine::Collider*, kMaxColliders> found{};
  const int count = world()->Subsystem<engine::PhysicsWorld>().OverlapSphereNonAlloc(centre, radius, found, targetMask_);
  // Handles, since a hit may destroy what a later collider belongs to.
  std::vector<engine::Handle<engine::GameObject>> targets;
  for (int i = 0; i < count; ++i) {
    engine::GameObject* object = BlastTarget(found[static_cast<std::size_t>(i)]->gameObject());
    if (object == &gameObject()) continue;
    const bool seen = std::any_of(targets.begin(), targets.end(), [&](const auto& t) { return t.get() == object; });
    if (!seen) targets.emplace_back(object);
  }
  for (const auto& target : targets) {
    if (engine::GameObject* object = target.get()) HitTarget(*object, centre);
  }
  world()->Destroy(&gameObject());
}

void Grenade::HitTarget(engine::GameObject& target, engine::Vector3 centre) {
  const engine::Vector3 position = target.transform().position();
  // With radius 5, a target 2 units away gets 1 - 2/5 = 0.6 of the damage. A collider can reach
  // into the sphere while its object's origin lies outside it: at 6 units the raw value is -0.2,
  // which the clamp turns into 0.
  const float fraction = std::clamp(1.0f - engine::Distance(centre, position) / radius, 0.0f, 1.0f);
  HitRecord hit;
  hit.position = position;
  hit.normal = (position - centre).Normalized();
  hit.damage = damage * fraction;
  hit.attacker = thrower_.get();
  hit.target = &target;
  hit.hitType = HitType::Explosion;
  hit.reactionDelay = reactionDelay_;
  OnExplosionTarget(target, hit);
  // Tested after the hook, so a damage value that the hook changed decides whether the message
  // goes out.
  if (hit.damage > 1) target.SendMessage("OnHit", engine::MessageArg::Record(hit), engine::SendOptions::DontRequireReceiver);
  OnExplosionTargetHit(target, hit);
}

}  // namespace framework
