/*
 * Gives the eased progress by running the Tweeny curve that matches the Ease value from 0 to 1.
 * The input is clamped before a curve is chosen, so the curves see only 0..1, though their results
 * may leave that range.
 */
#include "engine/tweens/Ease.h"

#include <tweeny/easing.h>

#include <string>

#include "engine/platform/Log.h"

namespace engine {
namespace {

// Tweeny's easings map a position between two values; from 0 to 1 they give the bare curve.
template <class Easing>
float Curve(const Easing& easing, float t) {
  // The end points are floats because the easing returns their type; integers would lose the
  // fraction.
  return easing.run(t, 0.0f, 1.0f);
}

}  // namespace

float Evaluate(Ease ease, float t) {
  // Written as a negated test so that a NaN, for which every comparison is false, becomes 0 along
  // with the negative values.
  if (!(t > 0)) t = 0;
  if (t > 1) t = 1;
  using tweeny::easing;
  // There is no default case, so a compiler can warn when an enumerator is added without its
  // curve. Every case returns, so only a value outside the enumeration gets past the switch.
  switch (ease) {
    case Ease::Linear: return Curve(easing::linear, t);
    case Ease::InQuad: return Curve(easing::quadraticIn, t);
    case Ease::OutQuad: return Curve(easing::quadraticOut, t);
    case Ease::InOutQuad: return Curve(easing::quadraticInOut, t);
    case Ease::InCubic: return Curve(easing::cubicIn, t);
    case Ease::OutCubic: return Curve(easing::cubicOut, t);
    case Ease::InOutCubic: return Curve(easing::cubicInOut, t);
    case Ease::InQuart: return Curve(easing::quarticIn, t);
    case Ease::OutQuart: return Curve(easing::quarticOut, t);
    case Ease::InOutQuart: return Curve(easing::quarticInOut, t);
    case Ease::InQuint: return Curve(easing::quinticIn, t);
    case Ease::OutQuint: return Curve(easing::quinticOut, t);
    case Ease::InOutQuint: return Curve(easing::quinticInOut, t);
    case Ease::InSine: return Curve(easing::sinusoidalIn, t);
    case Ease::OutSine: return Curve(easing::sinusoidalOut, t);
    case Ease::InOutSine: return Curve(easing::sinusoidalInOut, t);
    case Ease::InExpo: return Curve(easing::exponentialIn, t);
    case Ease::OutExpo: return Curve(easing::exponentialOut, t);
    case Ease::InOutExpo: return Curve(easing::exponentialInOut, t);
    case Ease::InCirc: return Curve(easing::circularIn, t);
    case Ease::OutCirc: return Curve(easing::circularOut, t);
    case Ease::InOutCirc: return Curve(easing::circularInOut, t);
    case Ease::InBack: return Curve(easing::backIn, t);
    case Ease::OutBack: return Curve(easing::backOut, t);
    case Ease::InOutBack: return Curve(easing::backInOut, t);
    case Ease::InElastic: return Curve(easing::elasticIn, t);
    case Ease::OutElastic: return Curve(easing::elasticOut, t);
    case Ease::InOutElastic: return Curve(easing::elasticInOut, t);
    case Ease::InBounce: return Curve(easing::bounceIn, t);
    case Ease::OutBounce: return Curve(easing::bounceOut, t);
    case Ease::InOutBounce: return Curve(easing::bounceInOut, t);
  }
  log::Error("unknown ease " + std::to_string(static_cast<int>(ease)) + " reads as Linear");
  // The value is already clamped: static_cast<Ease>(99) at 0.25 is logged and gives 0.25.
  return t;
}

}  // namespace engine
