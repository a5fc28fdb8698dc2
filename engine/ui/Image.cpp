/*
 * Applies scene fields and code changes to a picture, logging a change it cannot make with the
 * component's label and leaving the picture as it was. The sprite is held by value, so a later
 * change in the catalog does not reach it. Swapping the sprite does not resize the widget; its
 * size reaches the layout only through SetNativeSize, which hands it to the RectTransform.
 */
#include "engine/ui/Image.h"

#include "engine/scenes/FieldWriters.h"
#include "engine/ui/SpriteReader.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/platform/Log.h"
#include "engine/ui/ComponentLabel.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteCatalog.h"

namespace engine {

void Image::Describe(ComponentType::Builder& type) {
  // The cast picks the Sprite overload, since SetSprite alone is ambiguous as a template argument.
  type.Field<static_cast<void (Image::*)(const Sprite&)>(&Image::SetSprite)>("sprite")
      .Field<&Image::SetColor>("color")
      .Field<&Image::SetFillAmount>("fillAmount")
      .Field<&Image::SetEnabled>("enabled");
}


bool Image::SetSprite(std::string_view name, const SpriteCatalog& catalog) {
  const Sprite* found = catalog.Find(name);
  if (!found) {
    log::Error(ComponentLabel(*this) + ": no sprite named \"" + std::string(name) + "\"; it keeps \"" +
               sprite_.name + "\"");
    return false;
  }
  sprite_ = *found;
  return true;
}

void Image::SetFillAmount(float amount) {
  // Checked before the clamp, because std::clamp returns a NaN unchanged; infinities pass and end
  // at 0 or 1.
  if (std::isnan(amount)) {
    log::Error(ComponentLabel(*this) + ": fill amount that is not a number refused; it keeps " +
               std::to_string(fillAmount_));
    return;
  }
  fillAmount_ = std::clamp(amount, 0.0f, 1.0f);
}

void Image::SetNativeSize() {
  if (sprite_.name.empty()) {
    log::Error(ComponentLabel(*this) + ": cannot take a native size without a sprite");
    return;
  }
  auto* rect = gameObject().GetComponent<RectTransform>();
  if (!rect) {
    log::Error(ComponentLabel(*this) + ": cannot take the native size of \"" + sprite_.name +
               "\": the object has no RectTransform");
    return;
  }
  rect->SetNativeSize(sprite_.nativeSize);
}

}  // namespace engine
