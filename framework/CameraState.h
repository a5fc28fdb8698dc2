#pragma once

namespace framework {

// Where the third-person camera sits relative to its target and how wide it sees: `vertical`
// lifts the pivot above the target, `side` moves the camera to the right of it (negative: left),
// `distance` pulls it back along the view, `fieldOfView` is the camera's vertical angle in degrees.
struct CameraState {
  float vertical = 1.6f;
  float side = 0.5f;
  float distance = 3;
  float fieldOfView = 60;

  bool operator==(const CameraState&) const = default;
};

// The state `t` (0..1) of the way from `from` to `to`.
inline CameraState Blend(const CameraState& from, const CameraState& to, float t) {
  const auto mix = [t](float a, float b) { return a + (b - a) * t; };
  return {mix(from.vertical, to.vertical), mix(from.side, to.side), mix(from.distance, to.distance),
          mix(from.fieldOfView, to.fieldOfView)};
}

}  // namespace framework
