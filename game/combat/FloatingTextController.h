#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {
class World;
}

namespace game {

// The damage numbers that pop up over an enemy soldier on the screen when it is hit: each
// is a copy of the popup template (a FloatingText), shown on the touch-controls canvas for half a
// second. The template is loaded once per process from the content's templates; the canvas is
// looked up again by every Initialize, since each scene has its own.
class FloatingTextController {
 public:
  // The touch-controls canvas is found under this name (the HUD's "Controls").
  static constexpr std::string_view kCanvasName = "Controls";
  static constexpr std::string_view kPopupTemplateName = "popup_text";
  // Popups land within this many pixels of the screen's centre on each axis.
  static constexpr float kScatter = 50;

  static inline std::shared_ptr<const engine::GameObject> popupText;
  static inline engine::Handle<engine::GameObject> canvas;

  // Finds the world's canvas and, the first time, loads the popup template from the content the
  // world's SceneManager plays (a template that cannot be loaded is logged by the content).
  static void Initialize(engine::World& world);
  // Shows "-" + `text` on the canvas, scattered around where the world point `over` shows through
  // the drawing camera; around the screen's centre without a point, without a camera, or for a
  // point off the picture (a hit from behind the camera). Without a live canvas (none found, or
  // its scene has gone) or a template, nothing is shown, and that is logged once until a popup is
  // shown again.
  static void CreateFloatingText(const std::string& text, std::optional<engine::Vector3> over);

 private:
  static void Place(engine::GameObject& popup, engine::World& world, std::optional<engine::Vector3> over);
  // `over` in screen pixels when it shows on the screen.
  static std::optional<engine::Vector2> OnScreen(engine::World& world, std::optional<engine::Vector3> over);

  static inline bool reportedMissing_ = false;
};

}  // namespace game
