#pragma once

#include "engine/core/Behaviour.h"
#include "engine/physics/TriggerReceiver.h"

namespace game {

// A zone (a trigger collider on this object) that gives the player back its input when the player
// leaves it: the cover-point movement takes the input away while the player runs, and a zone on
// the way makes sure it comes back even where no cover-point detector does.
class onController : public engine::Behaviour, public engine::TriggerReceiver {
 public:
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

 private:
  bool AtCentre(const engine::GameObject& object) const;
};

}  // namespace game
