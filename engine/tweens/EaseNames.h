/*
 * Supplies the table that pairs each Ease with its spelling in scene files. A new enumerator needs
 * a row here as well as a case in Evaluate.
 */
#pragma once

#include <array>
#include <string_view>
#include <utility>

#include "engine/scenes/FieldReaders.h"
#include "engine/tweens/Ease.h"

namespace engine {

// Scene files name an ease by its enumerator ("InOutBounce").
template <>
struct EnumNames<Ease> {
  // The size is Linear plus ten families of three. Too many rows fail to compile, but too few
  // compile and leave trailing rows with an empty name paired with Linear, the enumerator of value
  // 0, so change the size and the rows together.
  static constexpr std::array<std::pair<std::string_view, Ease>, 31> kValues{{
      {"Linear", Ease::Linear},
      {"InQuad", Ease::InQuad},
      {"OutQuad", Ease::OutQuad},
      {"InOutQuad", Ease::InOutQuad},
      {"InCubic", Ease::InCubic},
      {"OutCubic", Ease::OutCubic},
      {"InOutCubic", Ease::InOutCubic},
      {"InQuart", Ease::InQuart},
      {"OutQuart", Ease::OutQuart},
      {"InOutQuart", Ease::InOutQuart},
      {"InQuint", Ease::InQuint},
      {"OutQuint", Ease::OutQuint},
      {"InOutQuint", Ease::InOutQuint},
      {"InSine", Ease::InSine},
      {"OutSine", Ease::OutSine},
      {"InOutSine", Ease::InOutSine},
      {"InExpo", Ease::InExpo},
      {"OutExpo", Ease::OutExpo},
      {"InOutExpo", Ease::InOutExpo},
      {"InCirc", Ease::InCirc},
      {"OutCirc", Ease::OutCirc},
      {"InOutCirc", Ease::InOutCirc},
      {"InBack", Ease::InBack},
      {"OutBack", Ease::OutBack},
      {"InOutBack", Ease::InOutBack},
      {"InElastic", Ease::InElastic},
      {"OutElastic", Ease::OutElastic},
      {"InOutElastic", Ease::InOutElastic},
      {"InBounce", Ease::InBounce},
      {"OutBounce", Ease::OutBounce},
      {"InOutBounce", Ease::InOutBounce},
  }};
};

}  // namespace engine
