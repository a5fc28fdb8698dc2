/*
 * Adds the engine's component types to a registry that the caller owns, with one Register call per
 * type. The type is passed only as a template argument, which is why the header of each registered
 * component is included here. Nothing is kept between calls, so each registry has to be passed
 * through this function to know these types.
 */
#include "engine/EngineComponents.h"

#include "engine/input/TouchButton.h"
#include "engine/input/TouchLookZone.h"
#include "engine/media/Animator.h"
#include "engine/media/AudioSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/rendering/Camera.h"
#include "engine/rendering/Canvas.h"
#include "engine/rendering/Fog.h"
#include "engine/rendering/ImageFill.h"
#include "engine/rendering/Light.h"
#include "engine/rendering/ShapeRenderer.h"
#include "engine/rendering/Sky.h"
#include "engine/rendering/SliderStyle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace engine {

// A new engine component needs two edits in this file, its include above and its line below;
// without the line, this function leaves the type out of the registry.
void RegisterEngineComponents(ComponentRegistry& registry) {
  registry.Register<RectTransform>();
  registry.Register<Text>();
  registry.Register<Image>();
  registry.Register<Slider>();
  registry.Register<Button>();
  registry.Register<Toggle>();
  registry.Register<InputField>();
  registry.Register<Animator>();
  registry.Register<AudioSource>();
  registry.Register<TouchButton>();
  registry.Register<TouchLookZone>();
  registry.Register<BoxCollider>();
  registry.Register<SphereCollider>();
  registry.Register<CapsuleCollider>();
  registry.Register<Rigidbody>();
  registry.Register<Camera>();
  registry.Register<Light>();
  registry.Register<Fog>();
  registry.Register<Sky>();
  registry.Register<ShapeRenderer>();
  registry.Register<Canvas>();
  registry.Register<ImageFill>();
  registry.Register<SliderStyle>();
}

}  // namespace engine
