#include <gtest/gtest.h>

#include "framework/CameraState.h"
#include "game/player/SoldierCamera.h"
#include "tests/game/player/WeaponScene.h"

namespace game {
namespace {

using testing::WeaponScene;

struct ScopeViewCase {
  const char* name;
  int slot;
  bool gameStarted;
  bool scoping;
  bool scopeView;
};

// The normal state has field of view 60 and the snipers zoom 4: the scope view lowers the pivot to
// 0.6 and sees 56 degrees wide, only with a sniper rifle, while scoping, once play has begun.
TEST_F(WeaponScene, TheCameraTakesTheScopeViewOnlyWhileScopingASniperRifleInPlay) {
  SoldierCamera* view = camera->gameObject().AddComponent<SoldierCamera>();
  view->SetTarget(&player->transform());
  view->SetController(controller);
  const ScopeViewCase cases[] = {{"scoping in play", 5, true, true, true},
                                 {"not scoping", 5, true, false, false},
                                 {"before play", 5, false, true, false},
                                 {"assault rifle", 2, true, true, false}};
  for (const ScopeViewCase& c : cases) {
    SCOPED_TRACE(c.name);
    input->ScopeOff();
    controller->Equip(c.slot);
    progress().IsGameStarted = c.gameStarted;
    if (c.scoping) input->ScopeOn();
    Frames(1);
    const framework::CameraState normal = view->normalState();
    EXPECT_FLOAT_EQ(view->state().vertical, c.scopeView ? 0.6f : normal.vertical);
    EXPECT_FLOAT_EQ(view->state().fieldOfView, c.scopeView ? normal.fieldOfView - 4 : normal.fieldOfView);
    EXPECT_FLOAT_EQ(camera->fieldOfView(), view->state().fieldOfView);
  }
}

// A zoom value as wide as the view would leave nothing to see; the view stays a degree wide.
TEST_F(WeaponScene, AZoomWiderThanTheViewLeavesTheNarrowestView) {
  SoldierCamera* view = camera->gameObject().AddComponent<SoldierCamera>();
  view->SetTarget(&player->transform());
  view->SetController(controller);
  guns[4]->zoom = 90;
  controller->Equip(5);
  progress().IsGameStarted = true;
  input->ScopeOn();
  Frames(1);
  EXPECT_FLOAT_EQ(view->state().fieldOfView, SoldierCamera::kNarrowestFieldOfView);
  EXPECT_EQ(log.Count("ThirdPersonCamera"), 0);
}

}  // namespace
}  // namespace game
