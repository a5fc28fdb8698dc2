#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/ComponentType.h"
#include "engine/math/Color.h"
#include "engine/rendering/LightType.h"

namespace engine {

// A light on the shapes of the world. The renderer takes the first active, enabled directional
// light as the sun that casts shadows, and a few point lights. A negative or non-finite intensity
// and a range that is not positive are refused with a log line.
class Light : public Behaviour {
 public:
  static void Describe(ComponentType::Builder& type);

  LightType lightType() const { return lightType_; }
  void SetLightType(LightType type) { lightType_ = type; }
  Color color() const { return color_; }
  void SetColor(Color color) { color_ = color; }
  float intensity() const { return intensity_; }
  void SetIntensity(float intensity);
  // How far a point light reaches, in metres.
  float range() const { return range_; }
  void SetRange(float range);

 private:
  LightType lightType_ = LightType::Directional;
  Color color_ = Color::White();
  float intensity_ = 1;
  float range_ = 10;
};

}  // namespace engine
