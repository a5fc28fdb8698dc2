#include "game/player/SoldierBodyPart.h"

#include <limits>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"
#include "engine/scenes/FieldWriters.h"
#include "game/mission/GamePlayHandler.h"
#include "game/progress/GameManager.h"

namespace game {
namespace {

constexpr double kHeadShotDelaySeconds = 1;

}  // namespace

void SoldierBodyPart::Describe(engine::ComponentType::Builder& type) {
  framework::BodyPartHealth::Describe(type);
  type.Field<&SoldierBodyPart::Head>("Head").Operation<&SoldierBodyPart::KillByHEadShot>("KillByHEadShot");
}

void SoldierBodyPart::OnHitPassed(const framework::HitRecord& /*scaled*/, float healthBefore, float healthAfter) {
  // A hit on a corpse (health already 0) kills no one.
  if (Head && healthBefore > 0 && healthAfter == 0) StartRoutine("KillByHEadShot", KillByHEadShot());
}

engine::Routine SoldierBodyPart::KillByHEadShot() {
  co_await engine::Wait(kHeadShotDelaySeconds);
  GameManager& progress = GameManager::Instance();
  if (progress.HeadShot < std::numeric_limits<int>::max()) ++progress.HeadShot;
  GamePlayHandler* controller = GamePlayHandler::INStance.get();
  if (!controller) {
    engine::log::Error("SoldierBodyPart on " + gameObject().name() + ": no mission controller to show the head-shot");
    co_return;
  }
  // The count was raised just above; the controller's part is the display and the lifetime count.
  controller->HeadShotKills(0);
}

}  // namespace game
