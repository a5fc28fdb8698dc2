#include "framework/BodyPartHealth.h"

#include "engine/scenes/FieldWriters.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"

namespace framework {

void BodyPartHealth::Describe(engine::ComponentType::Builder& type) {
  type.Field<&BodyPartHealth::damageScale>("damageScale").Min(0)
      .Field<&BodyPartHealth::SetIsHead>("isHead")
      .Field<&BodyPartHealth::character_>("character")  // the nearest one above when absent
      .Operation<&BodyPartHealth::OnHit>("OnHit");
}

void BodyPartHealth::Awake() {
  if (character_) return;
  if (engine::GameObject* parent = gameObject().parent()) character_ = parent->GetComponentInParent<CharacterHealth>();
}

void BodyPartHealth::OnHit(const HitRecord& hit) {
  CharacterHealth* character = character_.get();
  if (!character) {
    engine::log::Error("BodyPartHealth on " + gameObject().name() + " has no character to pass a hit to");
    return;
  }
  // On the character's own object the hit would come straight back to this part.
  if (&character->gameObject() == &gameObject()) {
    engine::log::Error("BodyPartHealth on " + gameObject().name() + " sits on its character's own object");
    return;
  }
  HitRecord scaled = hit;
  scaled.damage = hit.damage * damageScale;
  scaled.target = &character->gameObject();
  OnPassingHit(scaled);
  const float healthBefore = character->health();
  character->gameObject().SendMessage("OnHit", engine::MessageArg::Record(scaled));
  // The send may have destroyed the character; its handle then reads null.
  if (CharacterHealth* hit = character_.get()) OnHitPassed(scaled, healthBefore, hit->health());
}

}  // namespace framework
