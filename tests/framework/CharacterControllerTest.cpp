/*
 * Checks how a CharacterController turns held inputs into commands to its motor: aiming, firing,
 * blocking, zooming, scoping, equipping and grenades. An input setter mostly stores a wish that
 * takes effect when a frame runs, so the tests set an input, advance some frames and then look at
 * the motor or the controller. Equipping and CancelGrenade are called directly, and ScopeStep can
 * be. WatchedController records the scope and frame hooks in one list, which makes their order
 * visible.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/physics/SphereCollider.h"
#include "engine/platform/Log.h"
#include "engine/ui/Image.h"
#include "framework/Grenade.h"
#include "tests/framework/PlayerScene.h"

namespace framework {
namespace {

using testing::HitLog;

class WatchedController : public CharacterController {
 public:
  std::vector<std::string> events;

 protected:
  void OnScopingBegan() override { events.push_back("began"); }
  void OnScopingEnded() override { events.push_back("ended"); }
  // Notes the scoping state as it stands when the hook runs, so the list tells whether the scope
  // step came before it in the frame.
  void OnControllerFrame() override { events.push_back(isScoping() ? "frame scoping" : "frame"); }
};

class CharacterControllerTest : public testing::PlayerScene<PlayerInput, WatchedController> {
 protected:
  // Starts hidden and with a sprite named "blank", so that both the showing and the change to the
  // scope sprite can be told from the starting state.
  engine::Image* AddOverlay() {
    engine::GameObject* object = world.CreateObject("ScopeOverlay");
    object->SetActive(false);
    engine::Image* overlay = object->AddComponent<engine::Image>();
    overlay->SetSprite(engine::Sprite{"blank", {1280, 720}});
    controller->SetScopeOverlay(overlay);
    return overlay;
  }
};

TEST_F(CharacterControllerTest, TheFireInputShootsAtTheAimPoint) {
  HitLog* wall = PlaceBox("Wall", {0, 0, 10})->AddComponent<HitLog>();
  controller->Equip(1);
  // One frame with no fire input: the aim already reaches the near side of the box, 9.5 for a
  // centre at 10, and nothing may have been shot yet.
  Frames(1);
  EXPECT_NEAR(motor->aimPoint().z, 9.5f, 1e-3f) << "the motor aims where the input aims";
  EXPECT_TRUE(wall->hits.empty());
  controller->SetFireInput(true);
  Frames(3);
  EXPECT_TRUE(motor->isFiring());
  EXPECT_FALSE(wall->hits.empty());
  controller->SetFireInput(false);
  Frames(1);
  EXPECT_FALSE(motor->isFiring());
}

struct BlockCase {
  const char* name;
  bool inCover;
  bool expectCrouch;
};

// Runs the same press and release of the block input in cover and in the open. The weapon is
// blocked in both, the crouch comes only in cover, and the release has to undo whatever was done.
class CharacterControllerBlockTest : public CharacterControllerTest, public ::testing::WithParamInterface<BlockCase> {};

TEST_P(CharacterControllerBlockTest, BlockingBlocksTheWeaponAndCrouchesOnlyInCover) {
  motor->SetInCover(GetParam().inCover);
  controller->SetBlockInput(true);
  Frames(1);
  EXPECT_TRUE(motor->isWeaponBlocked());
  EXPECT_EQ(motor->isCrouching(), GetParam().expectCrouch);
  controller->SetBlockInput(false);
  Frames(1);
  EXPECT_FALSE(motor->isWeaponBlocked());
  EXPECT_FALSE(motor->isCrouching());
}

INSTANTIATE_TEST_SUITE_P(Block, CharacterControllerBlockTest,
                         ::testing::Values(BlockCase{"InCover", true, true}, BlockCase{"InTheOpen", false, false}),
                         [](const ::testing::TestParamInfo<BlockCase>& info) { return std::string(info.param.name); });

TEST_F(CharacterControllerTest, BlockingLeavesOtherWeaponBlocksAlone) {
  motor->SetWeaponBlocked(true);
  Frames(5);
  EXPECT_TRUE(motor->isWeaponBlocked()) << "a block the input did not make is not lifted by it";
}

// zoomSpeed 4 a second at 60 frames a second: 1/15 a frame.
TEST_F(CharacterControllerTest, TheZoomStepsMoveTheZoomAmountWithinZeroToOne) {
  controller->SetZoomInput(true);
  Frames(6);
  EXPECT_NEAR(controller->zoomAmount(), 0.4f, 1e-4f);
  // Fifteen steps of 1/15 reach the end; 26 without a clamp would give 1.73. Three frames back
  // from exactly 1 then give 0.8, which would be off if the surplus had been kept.
  Frames(20);
  EXPECT_EQ(controller->zoomAmount(), 1);
  controller->SetZoomInput(false);
  Frames(3);
  EXPECT_NEAR(controller->zoomAmount(), 0.8f, 1e-4f);
  Frames(20);
  EXPECT_EQ(controller->zoomAmount(), 0);
}

// At time scale 0 the frames still run but no scaled time passes, so the zoom step has nothing to
// add.
TEST_F(CharacterControllerTest, ZoomFollowsScaledTime) {
  world.SetTimeScale(0);
  controller->SetZoomInput(true);
  Frames(5);
  EXPECT_EQ(controller->zoomAmount(), 0) << "a paused game holds the zoom";
}

struct ScopeCase {
  const char* name;
  int slot;
  bool expectScoping;
  std::vector<std::string> expectEvents;
};

class CharacterControllerScopeTest : public CharacterControllerTest, public ::testing::WithParamInterface<ScopeCase> {};

TEST_P(CharacterControllerScopeTest, TheScopeInputScopesOnlyWithASniperRifle) {
  const ScopeCase& c = GetParam();
  engine::Image* overlay = AddOverlay();
  controller->Equip(c.slot);
  controller->SetScopeInput(true);
  // Two frames with the input held, while the expected list has a single "began": the notice
  // belongs to the change, not to each frame of scoping.
  Frames(2);
  EXPECT_EQ(controller->isScoping(), c.expectScoping);
  EXPECT_EQ(motor->isScoping(), c.expectScoping) << "the motor hears of it";
  EXPECT_EQ(overlay->gameObject().activeSelf(), c.expectScoping);
  if (c.expectScoping) {
    EXPECT_EQ(overlay->sprite().name, "scope_cross");
  }
  controller->SetScopeInput(false);
  Frames(1);
  EXPECT_FALSE(controller->isScoping());
  EXPECT_FALSE(motor->isScoping());
  EXPECT_FALSE(overlay->gameObject().activeSelf());
  std::vector<std::string> notices;
  for (const std::string& event : controller->events) {
    // Drops the entries of the frame hook, whose number depends on how many frames ran.
    if (event == "began" || event == "ended") notices.push_back(event);
  }
  EXPECT_EQ(notices, c.expectEvents);
}

INSTANTIATE_TEST_SUITE_P(Scope, CharacterControllerScopeTest,
                         ::testing::Values(ScopeCase{"SniperRifle", 2, true, {"began", "ended"}},
                                           ScopeCase{"AssaultRifle", 1, false, {}},
                                           ScopeCase{"NoGun", 0, false, {}}),
                         [](const ::testing::TestParamInfo<ScopeCase>& info) { return std::string(info.param.name); });

TEST_F(CharacterControllerTest, TheScopeStepRunsRightAfterTheZoomStepsAndAtOnceWhenCalled) {
  controller->Equip(2);
  controller->SetScopeInput(true);
  controller->ScopeStep();
  EXPECT_TRUE(controller->isScoping()) << "a scope button need not wait for the next frame";
  // Forgets the "began" of the direct call. In the next frame "ended" must come first, and the
  // hook then notes "frame" and not "frame scoping", as the state has already changed.
  controller->events.clear();
  controller->SetScopeInput(false);
  Frames(1);
  EXPECT_EQ(controller->events, (std::vector<std::string>{"ended", "frame"}));
}

TEST_F(CharacterControllerTest, TheUnzoomStepKeepsTheOverlayWithTheScopingState) {
  engine::Image* overlay = AddOverlay();
  controller->Equip(1);
  // Shown by hand against the scoping state; the next frame must put it right even though the
  // rifle has no scope. Further down the opposite is tried, hiding it while scoping goes on.
  overlay->gameObject().SetActive(true);
  Frames(1);
  EXPECT_FALSE(overlay->gameObject().activeSelf()) << "not scoping: hidden, whatever the gun";

  controller->Equip(2);
  controller->SetScopeInput(true);
  Frames(1);
  ASSERT_TRUE(overlay->gameObject().activeSelf());
  controller->Equip(1);
  overlay->gameObject().SetActive(false);
  Frames(1);
  EXPECT_TRUE(controller->isScoping()) << "another gun leaves the scoping state as it was";
  EXPECT_TRUE(overlay->gameObject().activeSelf());
}

TEST_F(CharacterControllerTest, EquipAndUnequipPassToTheInventory) {
  controller->Equip(2);
  EXPECT_EQ(controller->equippedGun(), sniper);
  controller->Equip(3);
  EXPECT_EQ(motor->equippedSlot(), 2) << "beyond the inventory is ignored";
  controller->Unequip();
  EXPECT_EQ(motor->equippedSlot(), 0);
  EXPECT_EQ(controller->equippedGun(), nullptr);
  // The same Equip reached by its name, with the slot as message argument, from an empty hand.
  EXPECT_TRUE(player->SendMessage("Equip", engine::MessageArg(1)));
  EXPECT_EQ(controller->equippedGun(), rifle);
}

TEST_F(CharacterControllerTest, TheGrenadeInputTakesOutReadiesAndThrowsOnRelease) {
  auto grenade = engine::GameObject::Create("Grenade");
  grenade->AddComponent<engine::SphereCollider>(0.05f);
  grenade->AddComponent<engine::Rigidbody>();
  // Five seconds outlast the few frames of this test, so the grenade cannot go off in the middle
  // of it.
  grenade->AddComponent<Grenade>()->fuse = 5;
  motor->SetGrenadeTemplate({"grenade", grenade});
  motor->grenades = 2;

  controller->SetGrenadeInput(true);
  Frames(1);
  EXPECT_EQ(motor->grenadeState(), GrenadeState::TakenOut);
  Frames(3);
  EXPECT_EQ(motor->grenadeState(), GrenadeState::Ready) << "held: it stays in the hand";
  EXPECT_EQ(motor->grenades, 2);
  controller->SetGrenadeInput(false);
  Frames(1);
  EXPECT_EQ(motor->grenadeState(), GrenadeState::None);
  EXPECT_EQ(motor->grenades, 1);

  // Releasing the input is what throws, so the cancel has to come before the release. With the
  // grenade put back, the release finds nothing to throw and the count stays at 1.
  controller->SetGrenadeInput(true);
  Frames(1);
  controller->CancelGrenade();
  controller->SetGrenadeInput(false);
  Frames(3);
  EXPECT_EQ(motor->grenades, 1) << "a cancelled grenade is not thrown";
}

}  // namespace
}  // namespace framework
