/*
 * Turns a scene field's sprite reference into a Sprite by taking the name from the input and
 * asking its resolver for it.
 */
#pragma once

#include <string>
#include <string_view>

#include "engine/scenes/FieldReaders.h"
#include "engine/ui/Sprite.h"

namespace engine {

// "sprite:NAME", a sprite of the content's catalogue.
template <>
struct FieldReader<Sprite> {
  static bool Read(const FieldInput& input, Sprite& out) {
    std::string_view name;
    if (!field_detail::AssetName(input, "sprite", name)) return false;
    const Sprite* sprite = input.resolver.FindSprite(name);
    if (!sprite) return field_detail::Fail(input, "no sprite named \"" + std::string(name) + "\"");
    // Reached only on success, so an unknown name leaves `out` untouched.
    out = *sprite;
    return true;
  }
};

}  // namespace engine
