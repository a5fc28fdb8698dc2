#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/math/Vector3.h"
#include "engine/scenes/TemplateRef.h"
#include "framework/HitRecord.h"

namespace game {

// An explosive barrel (tag "Drum"). Once set off it explodes in its next update: it shakes the
// scene's camera, shows `Explosion` where it stood, hits every collider within `ExplosionRadius`
// with `CenterDamage` falling linearly to nothing at the edge (never the player), and is gone.
// A shot sets it off ("explode", which the player's gun sends to a struck "Drum"), and so does
// any explosion that reaches it ("OnHit" with an explosion's hit), a neighbouring barrel's
// included, which makes barrels go off in a chain.
class explodeDrum : public engine::Behaviour {
 public:
  static void Describe(engine::ComponentType::Builder& type);

  engine::TemplateRef Explosion;
  float ExplosionRadius = 4.5f;
  float CenterDamage = 150;
  float ShakeDuration = 0.5f;
  float ShakeIntensity = 100;
  // While set, the barrel explodes (once: it is destroyed at the end of that frame).
  bool Explodeee = false;

  bool hasExploded() const { return _hasExploded; }

  void Update() override;

  // A hit reaching the barrel; only an explosion's sets it off.
  void OnHit(const framework::HitRecord& hit);

 protected:
  // Hits one object of the blast with `fraction` (1 at the centre, 0 at the edge) of the damage.
  virtual void Apply(engine::GameObject& target, engine::Vector3 position, engine::Vector3 normal, float fraction);

 private:
  void explode();
  void ShakeCamera() const;
  void ShowExplosion() const;
  void HitSurroundings();

  bool _hasExploded = false;
};

}  // namespace game
