#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector3.h"

namespace framework {

// A place to take cover: its object's position, and a facing (the object's forward) that points
// from the cover towards the side it shields against; a character in it looks that way over it.
// At most one character holds it at a time. While enabled it is known to the world's
// CoverPointRegistry.
class CoverPoint : public engine::Behaviour {
 public:
  // Scene-file field "protectionAngle" (degrees each side of the facing within which a threat
  // counts as shielded against, 0 to 180).
  static void Describe(engine::ComponentType::Builder& type);

  engine::Vector3 position() const;
  engine::Vector3 facing() const;
  float protectionAngle() const { return protectionAngle_; }
  void SetProtectionAngle(float degrees);
  // Whether the cover shields a character in it from a threat at `threat`.
  bool Protects(engine::Vector3 threat) const;

  // The character holding it, or null.
  engine::GameObject* occupant() const { return occupant_.get(); }
  // Free, held by `character`, or held by a character whose motor has died.
  bool IsFreeFor(const engine::GameObject& character) const;
  // Takes the cover for `character`; false when another holds it.
  bool Claim(engine::GameObject& character);
  // Gives it up, when `character` holds it.
  void Release(const engine::GameObject& character);

  void OnEnable() override;
  void OnDisable() override;

 private:
  float protectionAngle_ = 60;
  engine::Handle<engine::GameObject> occupant_;
};

}  // namespace framework
