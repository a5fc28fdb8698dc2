/*
 * Resolves a scene field's clip name through the input's resolver and reports an unknown name as a
 * failed read.
 */
#pragma once

#include <string>
#include <string_view>

#include "engine/media/AudioClip.h"
#include "engine/scenes/FieldReaders.h"

namespace engine {

// "clip:NAME", a clip of the content's catalogue.
template <>
struct FieldReader<AudioClip> {
  static bool Read(const FieldInput& input, AudioClip& out) {
    std::string_view name;
    if (!field_detail::AssetName(input, "clip", name)) return false;
    const AudioClip* clip = input.resolver.FindClip(name);
    if (!clip) return field_detail::Fail(input, "no clip named \"" + std::string(name) + "\"");
    // Copies the clip, so the field does not depend on the resolver's pointer afterwards.
    out = *clip;
    return true;
  }
};

}  // namespace engine
