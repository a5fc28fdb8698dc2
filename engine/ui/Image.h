#pragma once

#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/ComponentType.h"
#include "engine/math/Color.h"
#include "engine/ui/Sprite.h"

namespace engine {

class SpriteCatalog;

// A picture widget: a sprite tinted by a colour (its alpha fades it), of which the fraction
// fillAmount is shown.
class Image : public Behaviour {
 public:
  static void Describe(ComponentType::Builder& type);

  const Sprite& sprite() const { return sprite_; }
  void SetSprite(const Sprite& sprite) { sprite_ = sprite; }
  // The sprite of that name in `catalog`. An unknown name logs an error and keeps the current
  // sprite. Returns whether the name was found.
  bool SetSprite(std::string_view name, const SpriteCatalog& catalog);

  Color color() const { return color_; }
  void SetColor(Color color) { color_ = color; }

  float fillAmount() const { return fillAmount_; }
  // Clamped into 0..1; a value that is not a number is refused with a log line.
  void SetFillAmount(float amount);

  // Resizes the RectTransform on the same object to the sprite's native size. Without a sprite or
  // a RectTransform it logs an error and changes nothing.
  void SetNativeSize();

 private:
  Sprite sprite_;
  Color color_ = Color::White();
  float fillAmount_ = 1;
};

}  // namespace engine
