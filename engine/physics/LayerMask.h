#pragma once

#include <cstdint>
#include <initializer_list>
#include <string_view>

namespace engine {

// A set of layers, one bit per layer index (see LayerTable), that decides which colliders a
// physics query sees.
class LayerMask {
 public:
  constexpr LayerMask() = default;
  constexpr explicit LayerMask(std::uint32_t bits) : bits_(bits) {}

  static constexpr LayerMask All() { return LayerMask(~std::uint32_t{0}); }
  static constexpr LayerMask Of(int layer) {
    return layer >= 0 && layer < 32 ? LayerMask(std::uint32_t{1} << layer) : LayerMask();
  }
  // The layers of the project's table with these names; an unknown name logs an error and adds
  // no bit.
  static LayerMask GetMask(std::initializer_list<std::string_view> names);
  // The project's index of a layer name, or -1 with a log line.
  static int NameToLayer(std::string_view name);

  constexpr std::uint32_t value() const { return bits_; }
  // False for an index outside 0 to 31, which no mask holds.
  constexpr bool Contains(int layer) const { return (Of(layer).bits_ & bits_) != 0; }
  constexpr LayerMask operator|(LayerMask other) const { return LayerMask(bits_ | other.bits_); }
  constexpr LayerMask operator~() const { return LayerMask(~bits_); }
  constexpr bool operator==(const LayerMask&) const = default;

 private:
  std::uint32_t bits_ = 0;
};

}  // namespace engine
