/*
 * Hands the framework's component types to the registry the caller passes in, one template call
 * per type, and keeps no state of its own.
 */
#include "framework/FrameworkComponents.h"

#include "framework/BodyPartHealth.h"
#include "framework/CharacterHealth.h"
#include "framework/CharacterController.h"
#include "framework/CharacterMotor.h"
#include "framework/Crosshair.h"
#include "framework/CharacterMovement.h"
#include "framework/CoverPoint.h"
#include "framework/EnemyFire.h"
#include "framework/FightBrain.h"
#include "framework/Grenade.h"
#include "framework/Gun.h"
#include "framework/PlayerInput.h"
#include "framework/ThirdPersonCamera.h"
#include "framework/ShortLivedEffect.h"

namespace framework {

// Each type is named only as a template argument, so a new component needs both its header among
// the includes above and a line here before it is registered with the others.
void RegisterFrameworkComponents(engine::ComponentRegistry& registry) {
  registry.Register<CharacterHealth>();
  registry.Register<BodyPartHealth>();
  registry.Register<Gun>();
  registry.Register<Grenade>();
  registry.Register<CharacterMotor>();
  registry.Register<PlayerInput>();
  registry.Register<CharacterController>();
  registry.Register<Crosshair>();
  registry.Register<ThirdPersonCamera>();
  registry.Register<ShortLivedEffect>();
  registry.Register<CoverPoint>();
  registry.Register<CharacterMovement>();
  registry.Register<FightBrain>();
  registry.Register<EnemyFire>();
}

}  // namespace framework
