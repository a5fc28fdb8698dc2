/*
 * Compares each frame's casters with the last frame's poses and with those in the kept map, to
 * tell whether that map still holds. Plan must run once per frame, since it counts frames by its
 * calls.
 */
#include "sdl/gl/ShadowCache.h"

#include <algorithm>
#include <functional>

namespace sdl {

std::size_t ShadowCache::KeyHash::operator()(const Key& key) const {
  return std::hash<const void*>()(key.owner) ^ (static_cast<std::size_t>(key.part) * 0x9e3779b97f4a7c15u);
}

bool ShadowCache::Plan(const Matrix& light, const std::vector<Caster>& casters, std::vector<bool>& kept) {
  kept.assign(casters.size(), false);
  stillFrames_.assign(casters.size(), 0);
  seenNow_.clear();
  const bool sameLight = valid_ && light == light_;
  std::size_t stillKept = 0;
  bool justSettled = false;
  for (std::size_t i = 0; i < casters.size(); ++i) {
    const Caster& caster = casters[i];
    const Key key{caster.owner, caster.part};
    Pose pose{caster.mesh, {}};
    std::copy(caster.model, caster.model + 16, pose.model.begin());
    const auto before = seen_.find(key);
    // A caster that is new or has moved starts again at 0.
    const int still = before != seen_.end() && before->second.pose == pose ? before->second.stillFrames + 1 : 0;
    stillFrames_[i] = still;
    const auto keptPose = kept_.find(key);
    kept[i] = sameLight && keptPose != kept_.end() && keptPose->second == pose;
    if (kept[i]) ++stillKept;
    // Equality makes settling fire once, not on every later frame.
    justSettled = justSettled || (still == kSettledFrames && !kept[i]);
    seenNow_.emplace(key, Seen{std::move(pose), still});
  }
  // Casters absent this frame drop out here and start from 0 if they return.
  std::swap(seen_, seenNow_);
  // A kept caster that moved or went makes the count fall short: 4 matches against 5 kept forces a
  // redraw.
  if (sameLight && stillKept == kept_.size() && !justSettled) return false;

  kept_.clear();
  light_ = light;
  valid_ = true;
  for (std::size_t i = 0; i < casters.size(); ++i) {
    kept[i] = stillFrames_[i] >= kSettledFrames;
    if (kept[i]) {
      const Key key{casters[i].owner, casters[i].part};
      kept_.emplace(key, seen_.at(key).pose);
    }
  }
  return true;
}

}  // namespace sdl
