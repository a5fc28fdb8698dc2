/*
 * Turns the bot's wishes into presses on the world's controls. Interface buttons are found by path
 * or by bound operation and pressed only if CanPress agrees, while touch input and ads go through
 * the world's subsystems. Every call looks its target up afresh, so no button pointer is held
 * between frames.
 */
#include "app/autoplay/BotHands.h"

#include <memory>
#include <vector>

#include "app/script/ObjectPath.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/TouchControls.h"
#include "engine/input/TouchLookZone.h"
#include "engine/ui/Button.h"
#include "game/services/Services.h"
#include "sdk/ads/HouseAdScreen.h"
#include "sdk/ads/MobileAds.h"

namespace app {
namespace {

bool CanPress(const engine::Button& button) {
  return button.interactable() && button.enabled() && button.gameObject().activeInHierarchy();
}

bool IsBoundTo(const engine::Button& button, std::string_view operation) {
  for (const auto& binding : button.bindings()) {
    if (binding.operation == operation) return true;
  }
  return false;
}

// Searches depth first: an object's own buttons come before its children's, and the first match
// wins. An inactive or destroyed object is skipped with its whole subtree.
engine::Button* FindBound(const std::vector<std::shared_ptr<engine::GameObject>>& objects, std::string_view operation) {
  for (const auto& object : objects) {
    if (object->destroyed() || !object->activeInHierarchy()) continue;
    for (engine::Button* button : object->GetComponents<engine::Button>()) {
      if (IsBoundTo(*button, operation) && CanPress(*button)) return button;
    }
    if (engine::Button* found = FindBound(object->children(), operation)) return found;
  }
  return nullptr;
}

}  // namespace

engine::Button* BotHands::Usable(std::string_view path) const {
  engine::GameObject* object = FindObject(world_, path);
  if (!object) return nullptr;
  auto* button = object->GetComponent<engine::Button>();
  return button && CanPress(*button) ? button : nullptr;
}

bool BotHands::Click(std::string_view path) {
  engine::Button* button = Usable(path);
  if (button) button->Press();
  return button != nullptr;
}

bool BotHands::ClickBound(std::string_view operation) {
  engine::Button* button = FindBound(world_.roots(), operation);
  if (button) button->Press();
  return button != nullptr;
}

void BotHands::Hold(std::string_view name, bool held) {
  auto& controls = world_.Subsystem<engine::TouchControls>();
  if (!held) {
    controls.Release(name);
  } else if (controls.HasButton(name) && !controls.Button(name).held) {
    // The held test lets a caller ask for the same hold every frame and still press once.
    controls.Press(name);
  }
}

bool BotHands::Drag(engine::Vector2 pixels) { return world_.Subsystem<engine::TouchControls>().DragLookZone(pixels); }

bool BotHands::SitThroughAd() {
  sdk::MobileAds& ads = world_.Subsystem<game::Services>().ads();
  const sdk::HouseAdScreen* shown = ads.shownAd();
  if (!shown) return false;
  if (shown->closable()) ads.CloseShownAd();
  // Also true on the call that closes the ad, so Autoplay::BeforeFrame plays nothing until its
  // next call.
  return true;
}

float BotHands::LookUnitsPerPixel() const {
  const engine::GameObject* zone = FindObject(world_, "Mission/HUD/Controls/TouchLook");
  if (!zone || !zone->activeInHierarchy()) return 0;
  const auto* look = zone->GetComponent<engine::TouchLookZone>();
  // Zero stands for no usable zone, so check it before dividing by the result.
  return look && look->enabled() ? look->smoothing : 0;
}

}  // namespace app
