#include "framework/FrameworkComponents.h"

#include "framework/BodyPartHealth.h"
#include "framework/CharacterHealth.h"
#include "framework/CharacterMotor.h"
#include "framework/Grenade.h"
#include "framework/Gun.h"
#include "framework/ShortLivedEffect.h"

namespace framework {

void RegisterFrameworkComponents(engine::ComponentRegistry& registry) {
  registry.Register<CharacterHealth>();
  registry.Register<BodyPartHealth>();
  registry.Register<Gun>();
  registry.Register<Grenade>();
  registry.Register<CharacterMotor>();
  registry.Register<ShortLivedEffect>();
}

}  // namespace framework
