#pragma once

#include <cstddef>
#include <string_view>

namespace game {

// Typed-out texts are UTF-8 and grow by whole characters (code points), never by bytes, so that a
// partly typed text never ends inside a character.

// The number of characters of `text`.
std::size_t CharacterCount(std::string_view text);
// The first `characters` characters of `text` (all of it when it has fewer).
std::string_view CharacterPrefix(std::string_view text, std::size_t characters);

}  // namespace game
