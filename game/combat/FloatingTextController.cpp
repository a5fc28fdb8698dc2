/*
 * Puts damage numbers on the screen through state shared by the whole process: a canvas handle and
 * a popup template. Initialize has to run first in each scene to fill them. CreateFloatingText
 * then copies the template under the canvas, and Place works in screen pixels, from OnScreen's
 * point or the centre, before converting to canvas units; the text is set last.
 */
#include "game/combat/FloatingTextController.h"

#include <algorithm>
#include <string>

#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "engine/rendering/Camera.h"
#include "engine/rendering/CameraRay.h"
#include "engine/rendering/Cameras.h"
#include "engine/rendering/Canvas.h"
#include "engine/rendering/Screen.h"
#include "engine/loading/ContentLibrary.h"
#include "engine/loading/SceneManager.h"
#include "engine/ui/RectTransform.h"
#include "game/combat/FloatingText.h"

namespace game {

void FloatingTextController::Initialize(engine::World& world) {
  // Set ahead of the early return, so a new scene's canvas replaces the old one although the
  // template is kept.
  canvas = world.Find(kCanvasName);
  if (popupText) return;
  // A world that plays no content (no SceneManager set up) has no popups to show.
  if (engine::ContentLibrary* content = world.Subsystem<engine::SceneManager>().content()) {
    popupText = content->Template(kPopupTemplateName);
  }
}

void FloatingTextController::CreateFloatingText(const std::string& text, std::optional<engine::Vector3> over) {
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
  Place(*popup, world, over);
  if (FloatingText* floating = popup->GetComponent<FloatingText>()) floating->SetText(text);
}

std::optional<engine::Vector2> FloatingTextController::OnScreen(engine::World& world,
                                                                std::optional<engine::Vector3> over) {
  const engine::Camera* camera = world.Subsystem<engine::Cameras>().Active();
  if (!over || !camera) return std::nullopt;
  const engine::Vector2 size = world.Subsystem<engine::Screen>().size();
  const engine::Vector3 shown = engine::WorldToScreenPoint(*camera, *over, size);
  // A point behind the camera can still project inside the picture, so its depth must be positive;
  // points on the border count as inside.
  const bool inside = shown.z > 0 && shown.x >= 0 && shown.x <= size.x && shown.y >= 0 && shown.y <= size.y;
  if (!inside) return std::nullopt;
  return engine::Vector2{shown.x, shown.y};
}

void FloatingTextController::Place(engine::GameObject& popup, engine::World& world,
                                   std::optional<engine::Vector3> over) {
  engine::RectTransform* rect = popup.GetComponent<engine::RectTransform>();
  // A popup without a RectTransform stays where its template puts it.
  if (!rect) return;
  const engine::Screen& screen = world.Subsystem<engine::Screen>();
  const engine::Vector2 centre = OnScreen(world, over).value_or(
      engine::Vector2{static_cast<float>(screen.width() / 2), static_cast<float>(screen.height() / 2)});
  engine::Random& random = world.random();
  const float x = centre.x + random.Range(-kScatter, kScatter);
  const float y = centre.y + random.Range(-kScatter, kScatter);
  // Widgets are placed in canvas units, which the canvas they are drawn on scales to the screen.
  const engine::Canvas* owner = nullptr;
  // The nearest Canvas counts, from the named object upwards.
  for (const engine::GameObject* at = canvas.get(); at && !owner; at = at->parent()) owner = at->GetComponent<engine::Canvas>();
  const engine::Vector2 reference = owner ? owner->referenceResolution() : engine::Canvas::kDefaultReferenceResolution;
  // The smaller ratio wins: a 1600x900 screen over an 800x600 reference gives min(2, 1.5) = 1.5,
  // so pixel 900 across becomes unit 600.
  const float scale = std::min(screen.size().x / reference.x, screen.size().y / reference.y);
  // Both anchors go to one corner, so the anchored position counts from there and not from where
  // the template was anchored.
  rect->SetAnchorMin({0, 0});
  rect->SetAnchorMax({0, 0});
  rect->SetAnchoredPosition({x / scale, y / scale});
}

}  // namespace game
