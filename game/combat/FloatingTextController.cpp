#include "game/combat/FloatingTextController.h"

#include <algorithm>
#include <string>

#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "engine/rendering/Canvas.h"
#include "engine/rendering/Screen.h"
#include "engine/loading/ContentLibrary.h"
#include "engine/loading/SceneManager.h"
#include "engine/ui/RectTransform.h"
#include "game/combat/FloatingText.h"

namespace game {

void FloatingTextController::Initialize(engine::World& world) {
  canvas = world.Find(kCanvasName);
  if (popupText) return;
  // A world that plays no content (no SceneManager set up) has no popups to show.
  if (engine::ContentLibrary* content = world.Subsystem<engine::SceneManager>().content()) {
    popupText = content->Template(kPopupTemplateName);
  }
}

void FloatingTextController::CreateFloatingText(const std::string& text, engine::Vector2 /*point*/) {
  engine::GameObject* shownOn = canvas.get();
  if (!shownOn || shownOn->destroyed() || !popupText) {
    // Every hit would say it again: once until popups can be shown.
    if (!reportedMissing_) {
      engine::log::Error("FloatingTextController: no live canvas named \"" + std::string(kCanvasName) +
                         "\" or no popup template \"" + std::string(kPopupTemplateName) + "\" to show damage texts");
    }
    reportedMissing_ = true;
    return;
  }
  reportedMissing_ = false;
  engine::World& world = *shownOn->world();
  engine::GameObject* popup = world.Instantiate(*popupText, shownOn);
  Place(*popup, world);
  if (FloatingText* floating = popup->GetComponent<FloatingText>()) floating->SetText(text);
}

void FloatingTextController::Place(engine::GameObject& popup, engine::World& world) {
  engine::RectTransform* rect = popup.GetComponent<engine::RectTransform>();
  if (!rect) return;
  const engine::Screen& screen = world.Subsystem<engine::Screen>();
  engine::Random& random = world.random();
  const float x = static_cast<float>(screen.width() / 2) + random.Range(-kScatter, kScatter);
  const float y = static_cast<float>(screen.height() / 2) + random.Range(-kScatter, kScatter);
  // Widgets are placed in canvas units, which the canvas they are drawn on scales to the screen.
  const engine::Canvas* owner = nullptr;
  for (const engine::GameObject* at = canvas.get(); at && !owner; at = at->parent()) owner = at->GetComponent<engine::Canvas>();
  const engine::Vector2 reference = owner ? owner->referenceResolution() : engine::Canvas::kDefaultReferenceResolution;
  const float scale = std::min(screen.size().x / reference.x, screen.size().y / reference.y);
  rect->SetAnchorMin({0, 0});
  rect->SetAnchorMax({0, 0});
  rect->SetAnchoredPosition({x / scale, y / scale});
}

}  // namespace game
