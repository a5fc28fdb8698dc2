#pragma once

#include <array>
#include <cstddef>
#include <unordered_map>
#include <vector>

namespace sdl {

// Decides which shadow casters a shadow map kept from earlier frames may hold, so that the casters
// that stand still are drawn into it once and only the moving ones every frame. A caster counts as
// standing still once its mesh and model matrix have stayed the same for kSettledFrames frames. The
// kept map is redrawn when the sun's view changes, when a caster in it moves, goes or is hidden,
// and when a caster outside it settles.
class ShadowCache {
 public:
  static constexpr int kSettledFrames = 8;

  using Matrix = std::array<float, 16>;
  // One part of a shape (`owner`, `part`) drawn into the shadow map with `mesh` at `model`.
  struct Caster {
    const void* owner;
    int part;
    const void* mesh;
    const float* model;
  };

  // This frame's casters within the sun's view `light`. Sets `kept[i]` when caster i belongs in the
  // kept map (it is then not drawn with the moving casters) and returns whether the kept map must be
  // drawn again, from the kept casters alone.
  bool Plan(const Matrix& light, const std::vector<Caster>& casters, std::vector<bool>& kept);

 private:
  struct Key {
    const void* owner;
    int part;
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    std::size_t operator()(const Key& key) const;
  };
  struct Pose {
    const void* mesh;
    Matrix model;
    bool operator==(const Pose&) const = default;
  };
  struct Seen {
    Pose pose;
    int stillFrames;
  };

  std::unordered_map<Key, Seen, KeyHash> seen_;
  std::unordered_map<Key, Seen, KeyHash> seenNow_;
  std::unordered_map<Key, Pose, KeyHash> kept_;
  std::vector<int> stillFrames_;
  Matrix light_{};
  bool valid_ = false;
};

}  // namespace sdl
