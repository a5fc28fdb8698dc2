/*
 * Makes the five service components known to the registry that scene files draw on; a further
 * component needs its own Register line here before scenes can use it.
 */
#include "game/services/ServicesComponents.h"

#include "game/services/Admob_Manager_7_4_0.h"
#include "game/services/FirebaseHandler.h"
#include "game/services/LeaderBoard.h"
#include "game/services/PrivacyPolicy.h"
#include "game/services/SoundManager.h"

namespace game {

void RegisterServicesComponents(engine::ComponentRegistry& registry) {
  registry.Register<PrivacyPolicy>();
  registry.Register<LeaderBoard>();
  registry.Register<Admob_Manager_7_4_0>();
  registry.Register<FirebaseHandler>();
  registry.Register<SoundManager>();
}

}  // namespace game
