#include "framework/FrameworkComponents.h"

#include "framework/BodyPartHealth.h"
#include "framework/CharacterHealth.h"
#include "framework/CharacterMotor.h"
#include "framework/CharacterMovement.h"
#include "framework/CoverPoint.h"
#include "framework/EnemyFire.h"
#include "framework/FightBrain.h"
#include "framework/Grenade.h"
#include "framework/Gun.h"

namespace framework {

void RegisterFrameworkComponents(engine::ComponentRegistry& registry) {
  registry.Register<CharacterHealth>();
  registry.Register<BodyPartHealth>();
  registry.Register<Gun>();
  registry.Register<Grenade>();
  registry.Register<CharacterMotor>();
  registry.Register<CoverPoint>();
  registry.Register<CharacterMovement>();
  registry.Register<FightBrain>();
  registry.Register<EnemyFire>();
}

}  // namespace framework
