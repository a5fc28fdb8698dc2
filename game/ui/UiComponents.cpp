/*
 * Gives the registry one Register call per component type, each named as a template argument, so a
 * new component here needs both its header included above and its own line in the function.
 */
#include "game/ui/UiComponents.h"

#include "game/ui/ButtonAutoEnableDisable.h"
#include "game/ui/ControlHint.h"
#include "game/ui/FPSDisplay.h"
#include "game/ui/LookAtTarget.h"
#include "game/ui/TypeWriterEffects.h"
#include "game/ui/UIAnimator.h"
#include "game/ui/Typing1.h"
#include "game/ui/ffSelf.h"
#include "game/ui/onenable.h"

namespace game {

void RegisterUiComponents(engine::ComponentRegistry& registry) {
  registry.Register<ffSelf>();
  registry.Register<ButtonAutoEnableDisable>();
  registry.Register<onenable>();
  registry.Register<FPSDisplay>();
  registry.Register<LookAtTarget>();
  registry.Register<TypeWriterEffects>();
  registry.Register<Typing1>();
  registry.Register<UIAnimator>();
  registry.Register<ControlHint>();
}

}  // namespace game
