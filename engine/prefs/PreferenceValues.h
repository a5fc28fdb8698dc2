#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>

namespace engine {

// A key holds either an integer or a text, whichever was written last.
using PreferenceValue = std::variant<int, std::string>;

struct PreferenceKeyHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view key) const noexcept {
    return std::hash<std::string_view>{}(key);
  }
};

// Transparent hash and equality let the frame thread look keys up by string_view without
// building a std::string on every read.
using PreferenceValues =
    std::unordered_map<std::string, PreferenceValue, PreferenceKeyHash, std::equal_to<>>;

}  // namespace engine
