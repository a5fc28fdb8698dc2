#include "game/combat/onController.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/platform/Log.h"
#include "framework/PlayerInput.h"

namespace game {
namespace {

constexpr float kSamePlaceSquared = 1e-10f;

framework::PlayerInput* PlayersInput(engine::GameObject& object) {
  return object.CompareTag("Player") ? object.GetComponent<framework::PlayerInput>() : nullptr;
}

}  // namespace

void onController::OnTriggerEnter(engine::Collider& other) {
  engine::GameObject& entered = other.gameObject();
  // Entering only reports a player that stands right at the zone's centre; the input comes back
  // on leaving.
  if (PlayersInput(entered) && AtCentre(entered)) engine::log::Info("Enabling InputController");
}

void onController::OnTriggerExit(engine::Collider& other) {
  framework::PlayerInput* input = PlayersInput(other.gameObject());
  if (!input) return;
  engine::log::Info("Enabling InputController");
  input->SetEnabled(true);
}

bool onController::AtCentre(const engine::GameObject& object) const {
  const auto* zone = gameObject().GetComponent<engine::Collider>();
  if (!zone) return false;
  // The solid's centre is the middle of its bounds for every shape a collider takes.
  const engine::Vector3 centre = transform().TransformPoint(zone->center());
  return (object.transform().position() - centre).SqrMagnitude() < kSamePlaceSquared;
}

}  // namespace game
