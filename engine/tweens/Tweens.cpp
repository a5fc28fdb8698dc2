/*
 * Starts tweens and moves them once per frame. Each starter builds a PropertyTrack from small
 * functions that read, write and blend one property, and hands it to Add, which refuses it or
 * appends it to tweens_. BeginFrame advances that list, erases the ended tweens and only then runs
 * the completions it gathered. That order matters because a completion may itself add or cancel
 * tweens, which would invalidate a loop still running over the vector.
 */
#include "engine/tweens/Tweens.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "engine/tweens/PropertyTrack.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

// Past 0..1, for the curves that overshoot, these extrapolate.
float Mix(float a, float b, float t) { return a * (1 - t) + b * t; }
Vector2 Mix(Vector2 a, Vector2 b, float t) { return {Mix(a.x, b.x, t), Mix(a.y, b.y, t)}; }
Vector3 Mix(Vector3 a, Vector3 b, float t) { return {Mix(a.x, b.x, t), Mix(a.y, b.y, t), Mix(a.z, b.z, t)}; }
// A colour channel has no meaning outside 0..1, wherever the curve goes.
float Channel(float a, float b, float t) { return std::clamp(Mix(a, b, t), 0.0f, 1.0f); }
Color Mix(Color a, Color b, float t) {
  return {Channel(a.r, b.r, t), Channel(a.g, b.g, t), Channel(a.b, b.b, t), Channel(a.a, b.a, t)};
}

// The starters test the end value with these because Finish writes it as it is: one NaN axis or
// channel would land on the target.
bool Finite(float v) { return std::isfinite(v); }
bool Finite(Vector2 v) { return Finite(v.x) && Finite(v.y); }
bool Finite(Color c) { return Finite(c.r) && Finite(c.g) && Finite(c.b) && Finite(c.a); }
bool Finite(Quaternion q) { return Finite(q.x) && Finite(q.y) && Finite(q.z) && Finite(q.w); }

// The function types are named through PropertyTrack, so the lambdas take no part in template
// deduction and convert to plain function pointers. They therefore cannot capture anything.
template <class Target, class Value>
std::unique_ptr<TweenTrack> Track(Target& target, Value to, typename PropertyTrack<Target, Value>::Read read,
                                  typename PropertyTrack<Target, Value>::Write write,
                                  typename PropertyTrack<Target, Value>::Blend blend) {
  return std::make_unique<PropertyTrack<Target, Value>>(target, to, read, write, blend);
}

std::string Refusal(const GameObject& object, const std::string& reason) {
  std::string line = "tween on \"";
  line.append(object.name()).append("\" refused: ").append(reason);
  return line;
}

// Seconds("delay", -1) gives "delay -1.000000 s must be finite and 0 or more".
std::string Seconds(const char* what, float value) {
  std::string text = what;
  text.append(" ").append(std::to_string(value)).append(" s must be finite and 0 or more");
  return text;
}

}  // namespace

Tweens::Tweens(World& world) : world_(world) { world.AddSystem(*this); }
// No RemoveSystem on destruction: the world drops its list of systems before its subsystems.

TweenId Tweens::Rotate(Transform& target, Quaternion to, float duration, TweenOptions options) {
  // The end rotation is normalized here, so Finish writes the normalized value, while the finite
  // check looks at the quaternion as the caller gave it.
  auto track = Track<Transform, Quaternion>(
      target, to.Normalized(), [](const Transform& t) { return t.rotation(); },
      [](Transform& t, Quaternion q) { t.SetRotation(q); }, [](Quaternion a, Quaternion b, float e) { return Slerp(a, b, e); });
  return Add(std::move(track), duration, std::move(options), Finite(to));
}

TweenId Tweens::MoveAnchored(RectTransform& target, Vector2 to, float duration, TweenOptions options) {
  auto track = Track<RectTransform, Vector2>(
      target, to, [](const RectTransform& r) { return r.anchoredPosition(); },
      [](RectTransform& r, Vector2 p) { r.SetAnchoredPosition(p); },
      [](Vector2 a, Vector2 b, float e) { return Mix(a, b, e); });
  return Add(std::move(track), duration, std::move(options), Finite(to));
}

// Each write takes y from the widget as it is at that moment, so an X and a Y tween can run on one
// widget with different eases and durations without undoing each other.
TweenId Tweens::MoveAnchoredX(RectTransform& target, float x, float duration, TweenOptions options) {
  auto track = Track<RectTransform, float>(
      target, x, [](const RectTransform& r) { return r.anchoredPosition().x; },
      [](RectTransform& r, float v) { r.SetAnchoredPosition({v, r.anchoredPosition().y}); },
      [](float a, float b, float e) { return Mix(a, b, e); });
  return Add(std::move(track), duration, std::move(options), Finite(x));
}

TweenId Tweens::MoveAnchoredY(RectTransform& target, float y, float duration, TweenOptions options) {
  auto track = Track<RectTransform, float>(
      target, y, [](const RectTransform& r) { return r.anchoredPosition().y; },
      [](RectTransform& r, float v) { r.SetAnchoredPosition({r.anchoredPosition().x, v}); },
      [](float a, float b, float e) { return Mix(a, b, e); });
  return Add(std::move(track), duration, std::move(options), Finite(y));
}

// Only alpha is tweened. The colour is read again at each write, so changes made to the other
// channels meanwhile survive. From 0.2 to 1 at eased progress 1.1, the blend gives 1.08 and
// Channel cuts it to 1.
TweenId Tweens::Fade(Image& target, float alpha, float duration, TweenOptions options) {
  auto track = Track<Image, float>(
      target, alpha, [](const Image& i) { return i.color().a; },
      [](Image& i, float a) {
        Color c = i.color();
        c.a = a;
        i.SetColor(c);
      },
      [](float a, float b, float e) { return Channel(a, b, e); });
  return Add(std::move(track), duration, std::move(options), Finite(alpha));
}

// Writes all four channels, so it also overwrites the alpha of a Fade on the same image that was
// started earlier; a Fade started later writes its alpha on top.
TweenId Tweens::Colour(Image& target, Color to, float duration, TweenOptions options) {
  auto track = Track<Image, Color>(
      target, to, [](const Image& i) { return i.color(); }, [](Image& i, Color c) { i.SetColor(c); },
      [](Color a, Color b, float e) { return Mix(a, b, e); });
  return Add(std::move(track), duration, std::move(options), Finite(to));
}

TweenId Tweens::Colour(Text& target, Color to, float duration, TweenOptions options) {
  auto track = Track<Text, Color>(
      target, to, [](const Text& t) { return t.color(); }, [](Text& t, Color c) { t.SetColor(c); },
      [](Color a, Color b, float e) { return Mix(a, b, e); });
  return Add(std::move(track), duration, std::move(options), Finite(to));
}

// Each axis blends from its own start, so an uneven scale evens out on the way: (1, 2, 1) to 2 is
// (1.5, 2, 1.5) at eased progress 0.5.
TweenId Tweens::Scale(Transform& target, float scale, float duration, TweenOptions options) {
  auto track = Track<Transform, Vector3>(
      target, Vector3(scale, scale, scale), [](const Transform& t) { return t.localScale(); },
      [](Transform& t, Vector3 s) { t.SetLocalScale(s); }, [](Vector3 a, Vector3 b, float e) { return Mix(a, b, e); });
  return Add(std::move(track), duration, std::move(options), Finite(scale));
}

// Returns true when the tween must not start, after logging the first reason found. The target
// comes first because the other messages need its object's name.
bool Tweens::Refuse(const TweenTrack& track, float duration, const TweenOptions& options, bool endValueFinite) const {
  const GameObject* target = track.object();
  if (!target) {
    log::Error("tween refused: its target is not part of any object");
    return true;
  }
  const GameObject& object = *target;
  std::string reason;
  if (object.world() != &world_) {
    reason = "its target is not in this world";
  } else if (!(duration >= 0) || !std::isfinite(duration)) {
    // A negative value, an infinity and a NaN all end here.
    reason = Seconds("duration", duration);
  } else if (!(options.delay >= 0) || !std::isfinite(options.delay)) {
    reason = Seconds("delay", options.delay);
  } else if (!endValueFinite) {
    reason = "its end value must be finite";
  } else {
    return false;
  }
  log::Error(Refusal(object, reason));
  return true;
}

// Owns the track from here on; a refused one is destroyed on return, and its completion is never
// called.
TweenId Tweens::Add(std::unique_ptr<TweenTrack> track, float duration, TweenOptions options, bool endValueFinite) {
  if (Refuse(*track, duration, options, endValueFinite)) return {};
  // Incremented before use, so the first id is 1 and 0 stays free for the empty id.
  const TweenId id{++lastId_};
  // The values follow the order of Tween's fields; elapsed, begun and ended keep their defaults.
  tweens_.push_back({id, std::move(track), duration, options.delay, options.ease, options.realtime,
                     std::move(options.onComplete)});
  return id;
}

// Has no effect on a completion already gathered in the current BeginFrame: that tween has left
// the list, and its completion still runs.
void Tweens::Cancel(TweenId id) {
  std::erase_if(tweens_, [&](const Tween& tween) { return tween.id == id; });
}

// A track whose target is gone reports a null object and so never matches; the next BeginFrame
// drops it.
void Tweens::CancelAll(const GameObject& object) {
  std::erase_if(tweens_, [&](const Tween& tween) { return tween.track->object() == &object; });
}

bool Tweens::IsRunning(TweenId id) const {
  // A tween whose target has gone counts as ended now, not only once the next frame drops it.
  return std::any_of(tweens_.begin(), tweens_.end(),
                     [&](const Tween& tween) { return tween.id == id && tween.track->Alive(); });
}

void Tweens::BeginFrame(World& world) {
  const FrameTime& time = world.time();
  std::vector<std::function<void()>> completions;
  for (Tween& tween : tweens_) Advance(tween, tween.realtime ? time.unscaledDeltaTime : time.deltaTime, completions);
  // Erased before the completions run, so IsRunning is already false for an ended tween when its
  // completion asks.
  std::erase_if(tweens_, [](const Tween& tween) { return tween.ended; });
  for (const std::function<void()>& completion : completions) completion();
}

void Tweens::Advance(Tween& tween, double seconds, std::vector<std::function<void()>>& completions) {
  // Checked first because Begin, Apply and Finish use the target without testing it.
  if (!tween.track->Alive()) {
    tween.ended = true;
    return;
  }
  // Counts from the start of the delay, so time beyond the delay in one long frame goes into the
  // movement.
  tween.elapsed += seconds;
  if (!HasReached(tween.elapsed, tween.delay)) return;
  if (!tween.begun) {
    // Also runs when this same frame ends the tween.
    tween.track->Begin();
    tween.begun = true;
  }
  // With a duration of 0 this holds as soon as the delay has passed, so the division below never
  // divides by zero.
  if (HasReached(tween.elapsed, double(tween.delay) + tween.duration)) {
    tween.track->Finish();
    tween.ended = true;
    // Moved out because the tween is erased before its completion is called.
    if (tween.onComplete) completions.push_back(std::move(tween.onComplete));
    return;
  }
  // With a delay of 0.5 and a duration of 2, an elapsed time of 1 gives 0.25, which OutQuad turns
  // into 0.4375. HasReached may let the tween begin a hair before the delay ends; Evaluate clamps
  // the tiny negative progress to 0.
  const float progress = static_cast<float>((tween.elapsed - tween.delay) / tween.duration);
  tween.track->Apply(Evaluate(tween.ease, progress));
}

}  // namespace engine
