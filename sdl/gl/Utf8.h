#pragma once

#include <string_view>
#include <vector>

namespace sdl {

// The code points of UTF-8 text. A malformed or truncated sequence reads as one U+FFFD, so that
// any bytes a player types or a file holds can be drawn.
std::vector<char32_t> DecodeUtf8(std::string_view text);

}  // namespace sdl
