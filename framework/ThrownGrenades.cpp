#include "framework/ThrownGrenades.h"

#include "framework/Grenade.h"

namespace framework {

void ThrownGrenades::Add(Grenade& grenade) { grenades_.emplace_back(&grenade); }

bool ThrownGrenades::AnyInFlight() {
  std::erase_if(grenades_, [](const engine::Handle<Grenade>& grenade) { return !grenade || grenade->exploded(); });
  return !grenades_.empty();
}

}  // namespace framework
