#pragma once

#include "engine/core/Component.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Handle.h"
#include "framework/CharacterHealth.h"
#include "framework/HitRecord.h"

namespace framework {

// A part of a character's body (a head, a torso) on an object below the character's health. It
// answers "OnHit" by passing the hit on, its damage times `damageScale`, to the character's object
// with the character as target.
class BodyPartHealth : public engine::Component {
 public:
  static void Describe(engine::ComponentType::Builder& type);

  float damageScale = 1;

  bool isHead() const { return isHead_; }
  void SetIsHead(bool isHead) { isHead_ = isHead; }
  CharacterHealth* character() const { return character_.get(); }

  void OnHit(const HitRecord& hit);

  void Awake() override;

 protected:
  // With the scaled hit, just before it goes to the character.
  virtual void OnPassingHit(HitRecord& /*scaled*/) {}
  // Once the character has taken the scaled hit, with its health just before and just after.
  virtual void OnHitPassed(const HitRecord& /*scaled*/, float /*healthBefore*/, float /*healthAfter*/) {}

 private:
  bool isHead_ = false;
  engine::Handle<CharacterHealth> character_;
};

}  // namespace framework
