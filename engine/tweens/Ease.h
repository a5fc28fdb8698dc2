#pragma once

namespace engine {

// The curves a tween follows from its start value (0) to its end value (1): Penner's easing
// families, each easing in (slow start), out (slow end) or both. Back and Elastic overshoot,
// reading below 0 or above 1 on the way.
enum class Ease {
  Linear,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InSine, OutSine, InOutSine,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InBack, OutBack, InOutBack,
  InElastic, OutElastic, InOutElastic,
  InBounce, OutBounce, InOutBounce,
};

// The ease of a tween that names none. Interface moves and fades read as responsive when they
// start at full speed and settle; quad is the gentlest such curve, and it never overshoots, so a
// fade or a colour stays within 0..1 on the way.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

// The eased progress at `t`, which is clamped into 0..1 (a value that is not a number counts as
// 0). An Ease value outside the enumeration is logged and reads as Linear.
float Evaluate(Ease ease, float t);

}  // namespace engine
