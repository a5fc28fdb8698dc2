#include "game/ui/ffSelf.h"

#include "engine/core/GameObject.h"

namespace game {

// Deactivating the object stops the routine, so a second show restarts the wait from there.
void ffSelf::OnEnable() { StartRoutine("HideSoon", HideSoon()); }

engine::Routine ffSelf::HideSoon() {
  co_await engine::WaitRealtime(kShownSeconds);
  gameObject().SetActive(false);
}

}  // namespace game
