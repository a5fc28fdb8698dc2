#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/FrameSystem.h"
#include "engine/core/WorldSubsystem.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/tweens/TweenId.h"
#include "engine/tweens/TweenOptions.h"
#include "engine/tweens/TweenTrack.h"

namespace engine {

class GameObject;
class Image;
class RectTransform;
class Text;
class Transform;
class World;

// Values that move over time towards an end value along an ease: a rotation, a widget's anchored
// position, an image's alpha or colour, a text's colour, a uniform scale.
//
// Tweens advance once per frame at the start of the frame (BeginFrame), after the clock has
// advanced and before physics and Update, by the frame's deltaTime (unscaledDeltaTime for
// realtime ones): what a tween writes is what that frame's Update reads. A tween started during a
// frame first moves in the next one.
//
// The start value is read when the delay ends, not when the tween is made, so a delayed tween
// starts from wherever the value is by then. Two tweens on one value both write it, the later
// one last; CancelAll clears an object's tweens before starting fresh ones. A tween keeps running
// while its object is inactive. When its target is destroyed it ends quietly: no completion, no
// log line.
//
// A completion runs after every tween of the frame has advanced, so it may start, cancel or query
// tweens freely (including a new one on the same target, which first moves next frame).
class Tweens final : public WorldSubsystem, public FrameSystem {
 public:
  explicit Tweens(World& world);

  // Each returns the new tween's id. A target outside this world, a duration or delay that is
  // negative or not finite, or an end value that is not finite is refused with a log line and
  // returns an empty id. A duration of 0 jumps to the end value when the delay ends.

  // The target's world rotation, along the shortest way. Back and Elastic do not overshoot here.
  TweenId Rotate(Transform& target, Quaternion to, float duration, TweenOptions options = {});
  TweenId MoveAnchored(RectTransform& target, Vector2 to, float duration, TweenOptions options = {});
  TweenId MoveAnchoredX(RectTransform& target, float x, float duration, TweenOptions options = {});
  TweenId MoveAnchoredY(RectTransform& target, float y, float duration, TweenOptions options = {});
  // The image's alpha, kept within 0..1 on the way; its other channels stay as they are.
  TweenId Fade(Image& target, float alpha, float duration, TweenOptions options = {});
  // All four channels, each kept within 0..1 on the way.
  TweenId Colour(Image& target, Color to, float duration, TweenOptions options = {});
  TweenId Colour(Text& target, Color to, float duration, TweenOptions options = {});
  // The local scale, to `scale` on every axis.
  TweenId Scale(Transform& target, float scale, float duration, TweenOptions options = {});

  // Ends a tween without its completion. An id of an ended tween, or an empty one, does nothing.
  void Cancel(TweenId id);
  // Cancels every tween whose target belongs to `object` (not its children).
  void CancelAll(const GameObject& object);
  // From the start until the end value is written, the tween is cancelled or its target goes.
  bool IsRunning(TweenId id) const;

  void BeginFrame(World&) override;

 private:
  struct Tween {
    TweenId id;
    std::unique_ptr<TweenTrack> track;
    float duration;
    float delay;
    Ease ease;
    bool realtime;
    std::function<void()> onComplete;
    double elapsed = 0;
    bool begun = false;
    bool ended = false;
  };

  TweenId Add(std::unique_ptr<TweenTrack> track, float duration, TweenOptions options, bool endValueFinite);
  bool Refuse(const TweenTrack& track, float duration, const TweenOptions& options, bool endValueFinite) const;
  // Moves one tween by `seconds`; an ending one has `ended` set and, when it completed, its
  // completion added to `completions`.
  void Advance(Tween& tween, double seconds, std::vector<std::function<void()>>& completions);

  World& world_;
  std::vector<Tween> tweens_;
  std::uint64_t lastId_ = 0;
};

}  // namespace engine
