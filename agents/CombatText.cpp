/*
 * Turns an amount and its flags into a styled popup in the world. Show takes an object from the
 * pool, which places and activates it, then passes text, colour and size to its CombatTextPopup,
 * which runs the rest alone. Nothing here calls Release: a popup becomes free again by
 * deactivating itself when its fade ends.
 */
#include "agents/CombatText.h"

#include <string>
#include <utility>

#include "agents/CombatTextPopup.h"
#include "engine/math/Color.h"
#include "engine/platform/Log.h"
#include "engine/ui/Text.h"

namespace agents {

namespace {

constexpr int kFontSize = 24;
constexpr int kCriticalFontSize = 36;

std::string Label(int amount, bool critical, bool heal) {
  std::string label = (heal ? "+" : "") + std::to_string(amount);
  if (critical) label += "!";
  return label;
}

engine::Color Tint(bool critical, bool heal, bool playerTakingDamage) {
  // The order of these tests decides mixed cases, while size and "!" follow the critical flag
  // alone: a critical heal of 12 reads "+12!" in green at size 36.
  if (heal) return {0.2f, 0.9f, 0.3f, 1};
  if (playerTakingDamage) return {1, 0.2f, 0.2f, 1};
  if (critical) return {1, 0.85f, 0.1f, 1};
  return engine::Color::White();
}

}  // namespace

CombatText::CombatText(engine::World& world)
    : world_(world), pool_(std::make_unique<ObjectPool>(world, PlainPopup())) {}

void CombatText::SetPopupTemplate(std::shared_ptr<const engine::GameObject> popup) {
  if (!popup || !popup->GetComponent<engine::Text>() || !popup->GetComponent<CombatTextPopup>()) {
    engine::log::Error("combat text: a popup template needs a Text and a CombatTextPopup");
    return;
  }
  // A new pool starts empty, so no copy of the old template can be handed out again. Dropping the
  // old pool deactivates nothing, and popups still showing run on to the end of their fade.
  pool_ = std::make_unique<ObjectPool>(world_, std::move(popup));
}

engine::GameObject* CombatText::Show(int amount, engine::Vector3 position, bool critical, bool heal,
                                     bool playerTakingDamage) {
  if (amount < 0) {
    engine::log::Error("combat text: amount " + std::to_string(amount) + " is negative");
    return nullptr;
  }
  engine::GameObject* popup = pool_->Get(position);
  if (!popup) return nullptr;
  auto* mover = popup->GetComponent<CombatTextPopup>();
  if (!mover) {
    engine::log::Error("combat text: popup \"" + popup->name() + "\" has lost its CombatTextPopup");
    return nullptr;
  }
  mover->Show(Label(amount, critical, heal), Tint(critical, heal, playerTakingDamage),
              critical ? kCriticalFontSize : kFontSize);
  return popup;
}

std::shared_ptr<engine::GameObject> CombatText::PlainPopup() {
  auto popup = engine::GameObject::Create("CombatText");
  popup->AddComponent<engine::Text>();
  popup->AddComponent<CombatTextPopup>();
  return popup;
}

}  // namespace agents
