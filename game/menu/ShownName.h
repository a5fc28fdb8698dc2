#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace game {

// The player's name as the menu's one-line name display shows it. The stored name is kept as the
// player gave it; only its display is made safe: a control character (which would break the line
// or draw nothing) and each byte that is not part of valid UTF-8 show as U+FFFD, and a name longer
// than `kShownNameCharacters` code points shows its start and an ellipsis, so it never spills
// out of the top bar.
inline constexpr std::size_t kShownNameCharacters = 6;
std::string ShownName(std::string_view name);

}  // namespace game
