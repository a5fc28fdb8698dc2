/*
 * Runs soldier movement through a real world, stepped at sixty frames a second, and checks where
 * soldiers end up, when player input is on, which buttons show and what is logged. The fixture
 * places cover points first, then the player, and a test drives it by button presses, MoveTo or
 * direct calls before letting simulated time pass. Input goes off for a run and comes back through
 * a trigger at the cover point, so most waits are chosen from distance and speed. Enemy tests use
 * the same component to reach a start position and switch on a fighting brain, and the last test
 * builds everything from level text.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/loading/ContentLibrary.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Log.h"
#include "engine/ui/Button.h"
#include "framework/CharacterMotor.h"
#include "framework/FightBrain.h"
#include "framework/PlayerInput.h"
#include "game/GameComponents.h"
#include "game/player/SoldierMovement.h"
#include "tests/support/SceneText.h"
#include "tests/support/TempFolder.h"

namespace game {
namespace {

// A row of cover points along +x (each with an armed "ControlDetector" trigger on it), the HUD's
// two movement buttons bound to the player, and the player: a soldier running 4 m/s with a body
// collider on its root, its input and the movement rules.
class SoldierMovementTest : public ::testing::Test {
 protected:
  static constexpr double kFrame = 1.0 / 60;
  // Equal to the spacing of the row, so a run between neighbouring points takes one second; the
  // waits in the tests are worked out from this and need changing with it.
  static constexpr float kRunSpeed = 4;

  SoldierMovementTest() {
    engine::GameObject* ground = world.CreateObject("Ground");
    // The box is 1 high, so centring it at -0.5 puts its top face at y = 0, the height of the
    // cover points and of the soldiers' feet.
    ground->transform().SetPosition({0, -0.5f, 0});
    ground->AddComponent<engine::BoxCollider>(engine::Vector3{200, 1, 200});
    engine::GameObject* hud = world.CreateObject("HUD");
    left = world.CreateObject("Left", hud);
    right = world.CreateObject("Right", hud);
    left->AddComponent<engine::Button>();
    right->AddComponent<engine::Button>();
  }

  // Cover points are placed before the player, whose wake-up collects them.
  engine::GameObject* PlaceCover(const std::string& name, engine::Vector3 at) {
    engine::GameObject* point = world.CreateObject(name);
    point->SetTag("CoverPoints");
    point->transform().SetPosition(at);
    // The child's name is built from the point's name, so a point called "Cover" has a child
    // "CoverDetector", which a test looks up by that name.
    engine::GameObject* detector = world.CreateObject(name + "Detector", point);
    detector->SetTag("ControlDetector");
    // Raised by half the height of its box, the trigger reaches from the ground to 2 m and half a
    // metre to each side of the point. In a row 4 m apart, a soldier of radius 0.3 therefore
    // touches one detector at a time.
    detector->transform().SetLocalPosition({0, 1, 0});
    detector->AddComponent<engine::BoxCollider>(engine::Vector3{1, 2, 1})->SetIsTrigger(true);
    return point;
  }
  // Points "Cover0".. 4 m apart from the origin.
  void PlaceRow(int count) {
    for (int i = 0; i < count; ++i) PlaceCover("Cover" + std::to_string(i), CoverAt(i));
  }
  static engine::Vector3 CoverAt(int index) { return {4.0f * static_cast<float>(index), 0, 0}; }

  engine::GameObject* PlaceTrigger(const std::string& tag, engine::Vector3 at) {
    engine::GameObject* zone = world.CreateObject(tag);
    zone->SetTag(tag);
    zone->transform().SetPosition(at + engine::Vector3{0, 1, 0});
    zone->AddComponent<engine::BoxCollider>(engine::Vector3{1, 2, 1})->SetIsTrigger(true);
    return zone;
  }

  // Returns the soldier still inactive, so the caller can add more components or set more fields.
  // Nothing wakes until the caller activates the object.
  SoldierMovement* PlaceSoldier(const std::string& name, const std::string& tag, engine::Vector3 at,
                                bool startMovement = false) {
    engine::GameObject* soldier = world.CreateObject(name);
    soldier->SetTag(tag);
    soldier->transform().SetPosition(at);
    // Inactive until complete, so that the movement wakes finding the input.
    soldier->SetActive(false);
    soldier->AddComponent<engine::CapsuleCollider>(0.3f, 1.6f)->SetCenter({0, 0.8f, 0});
    soldier->AddComponent<framework::CharacterMotor>()->moveSpeed = kRunSpeed;
    SoldierMovement* movement = soldier->AddComponent<SoldierMovement>();
    // Must be set before activation, because waking decides on the start run: a player placed with
    // true is already moving before any frame has been stepped.
    movement->PlayerStartMovement = startMovement;
    movement->LeftButton = left;
    movement->RightButton = right;
    return movement;
  }

  SoldierMovement* PlacePlayer(engine::Vector3 at, bool startMovement = false) {
    SoldierMovement* movement = PlaceSoldier("Player", "Player", at, startMovement);
    engine::GameObject& soldier = movement->gameObject();
    // Added before the activation on the next line, because the movement looks for its input when
    // it wakes and turns it off there.
    input = soldier.AddComponent<framework::PlayerInput>();
    soldier.SetActive(true);
    // The binding names the operation as text and is resolved on the player's object, so a test
    // press takes the same way as one in a level, including the button's refusal while it is not
    // interactable.
    left->GetComponent<engine::Button>()->AddOperationBinding(&soldier, "changeCoverLeft");
    right->GetComponent<engine::Button>()->AddOperationBinding(&soldier, "changeCoverRight");
    player = movement;
    return movement;
  }

  // The player stands at cover point `index` with its input on, as after arriving there.
  void StandAtCover(int index) {
    // Needs PlacePlayer to have run. The player is put down at the point directly, so detectors in
    // between are never touched and stay armed for a later run.
    player->transform().SetPosition(CoverAt(index));
    // Despite its name this is the index of the current point, counted from 0, not a number of
    // points.
    player->CoverCount = index;
    Frames(2);
    // Switched on by hand after the frames, so the input is on whether or not this point's
    // detector was still armed.
    input->SetEnabled(true);
  }

  void Press(engine::GameObject* button) { button->GetComponent<engine::Button>()->Press(); }
  static bool Interactable(engine::GameObject* button) { return button->GetComponent<engine::Button>()->interactable(); }

  void Frames(int count) {
    for (int i = 0; i < count; ++i) world.Step(kFrame);
  }
  // Rounds to the nearest whole frame, since the division may fall just short of a whole number
  // and cutting it off would lose a frame. For example, 0.7 s gives 42 frames.
  void Seconds(double seconds) { Frames(static_cast<int>(std::lround(seconds / kFrame))); }

  // Declared before the world, so it is constructed first and destroyed last, and messages from
  // the whole life of the world are captured. The physics reference below likewise needs the world
  // to exist already.
  engine::LogCapture log;
  engine::World world;
  engine::PhysicsWorld& physics = world.Subsystem<engine::PhysicsWorld>();
  engine::GameObject* left = nullptr;
  engine::GameObject* right = nullptr;
  SoldierMovement* player = nullptr;
  framework::PlayerInput* input = nullptr;
};

// Follows each handle without a check, so all the points must still exist.
std::vector<std::string> NamesOf(const std::vector<engine::Handle<engine::GameObject>>& points) {
  std::vector<std::string> names;
  for (const auto& point : points) names.push_back(point->name());
  return names;
}

struct OrderCase {
  std::vector<std::string> sceneOrder;
  std::vector<std::string> travelOrder;
};

TEST_F(SoldierMovementTest, CoverPointsAreTravelledInTheOrderOfTheirNamesWithoutRegardToCapitals) {
  // In the first case a plain comparison of character codes would give B, C, a, because capitals
  // come before small letters; the expected a, B, C needs case to be ignored.
  const OrderCase cases[] = {
      {{"B", "a", "C"}, {"a", "B", "C"}},
      // Names compare as texts: without leading zeros, 10 comes before 2.
      {{"Cover2", "cover10", "Cover1"}, {"Cover1", "cover10", "Cover2"}},
  };
  for (const OrderCase& c : cases) {
    SCOPED_TRACE(c.sceneOrder[0]);
    // Each case gets a world of its own, since points left from the case before would be collected
    // too.
    engine::World row;
    for (const std::string& name : c.sceneOrder) row.CreateObject(name)->SetTag("CoverPoints");
    engine::GameObject* soldier = row.CreateObject("Player");
    soldier->SetTag("Player");
    const SoldierMovement* movement = soldier->AddComponent<SoldierMovement>();
    // No frame has been stepped, so the list must already be filled and sorted when the component
    // is added to the active player.
    EXPECT_EQ(NamesOf(movement->CoverPositions), c.travelOrder);
  }
}

TEST_F(SoldierMovementTest, AtTheStartThePlayerRunsToTheFirstCoverWithoutInputAndGetsItBackThere) {
  // Placed first but sorted second, so a run towards z = 6 shows that the target comes from the
  // sorted list and not from scene order.
  PlaceCover("b", {4, 0, 0});
  PlaceCover("A", {0, 0, 6});
  PlacePlayer({0, 0, -2}, true);
  EXPECT_FALSE(input->enabled()) << "input is off from wake-up";
  EXPECT_EQ(player->TPI.get(), input);
  EXPECT_EQ(player->NewCoverPos, (engine::Vector3{0, 0, 6}));
  EXPECT_TRUE(player->isMoving());
  // The run is 8 m, or 2 s. After 1.5 s the player is at z = 4, still short of the detector that
  // begins at z = 5.5; after 2.2 s it has arrived.
  Seconds(1.5);
  EXPECT_FALSE(input->enabled()) << "still running";
  Seconds(0.7);
  EXPECT_TRUE(player->hasArrived());
  EXPECT_EQ(player->transform().position(), (engine::Vector3{0, 0, 6}));
  EXPECT_TRUE(input->enabled());
  EXPECT_EQ(player->CoverCount, 0);
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(SoldierMovementTest, WithoutTheStartRunThePlayerStaysWhereItIsWithoutInput) {
  PlaceRow(2);
  // Four metres from the first point, the player touches no detector, so nothing can turn the
  // input back on.
  PlacePlayer({0, 0, -4});
  Seconds(1);
  EXPECT_FALSE(player->isMoving());
  EXPECT_EQ(player->transform().position(), (engine::Vector3{0, 0, -4}));
  EXPECT_FALSE(input->enabled());
}

struct ButtonsCase {
  int coverCount;
  bool rightShown;
  bool leftShown;
};

TEST_F(SoldierMovementTest, TheButtonsShowOnlyWhereThereIsACoverPointToGoTo) {
  PlaceRow(4);
  PlacePlayer({});
  const ButtonsCase cases[] = {{0, true, false}, {1, true, true}, {2, true, true}, {3, false, true}};
  for (const ButtonsCase& c : cases) {
    SCOPED_TRACE(c.coverCount);
    // Only the index changes and the player stays at the origin, so the buttons follow the index
    // and not the position. A frame must pass before they are read.
    player->CoverCount = c.coverCount;
    Frames(1);
    EXPECT_EQ(right->activeSelf(), c.rightShown);
    EXPECT_EQ(left->activeSelf(), c.leftShown);
  }
}

TEST_F(SoldierMovementTest, RightAtTheThirdOfFourRunsToTheLastWithoutInputAndHidesTheRightButton) {
  PlaceRow(4);
  PlacePlayer({});
  StandAtCover(2);
  ASSERT_TRUE(right->activeSelf());
  Press(right);
  EXPECT_EQ(player->CoverCount, 3);
  EXPECT_EQ(player->NewCoverPos, CoverAt(3));
  EXPECT_TRUE(log.Contains("NewCoverPos: (12.0, 0.0, 0.0)"));
  EXPECT_TRUE(player->MovingToCover);
  EXPECT_FALSE(input->enabled()) << "no input while running";
  // Half of the one-second run: the player is at x = 10, while the last detector begins at x =
  // 11.5. The later 0.7 s takes it past the end of the run.
  Seconds(0.5);
  EXPECT_FALSE(input->enabled());
  EXPECT_FALSE(right->activeSelf());
  Seconds(0.7);
  EXPECT_EQ(player->transform().position(), CoverAt(3));
  EXPECT_TRUE(input->enabled()) << "the detector at the last point hands the input back";
  EXPECT_TRUE(left->activeSelf());
}

TEST_F(SoldierMovementTest, LeftRunsToThePreviousCoverPoint) {
  PlaceRow(3);
  PlacePlayer({});
  StandAtCover(2);
  Press(left);
  EXPECT_EQ(player->CoverCount, 1);
  EXPECT_TRUE(log.Contains("NewCoverPos: (4.0, 0.0, 0.0)"));
  EXPECT_FALSE(input->enabled());
  // From x = 8 to x = 4 is one second, with 0.2 s to spare. Point 1 has not been visited before,
  // so its detector is still armed and returns the input.
  Seconds(1.2);
  EXPECT_EQ(player->transform().position(), CoverAt(1));
  EXPECT_TRUE(input->enabled());
}

TEST_F(SoldierMovementTest, APressLocksBothButtonsForThreeSecondsAndHoldsEnemyFireForTwo) {
  PlaceRow(4);
  PlacePlayer({});
  StandAtCover(1);
  Press(right);
  EXPECT_FALSE(Interactable(right));
  EXPECT_FALSE(Interactable(left));
  // The run itself ended after 1 s, so what still holds here are timers counted from the press,
  // not from arrival. The checks fall at 1.5 s, at 2.1 s just after the two-second hold, and at
  // 3.1 s just after the three-second lock.
  Seconds(1.5);
  Press(right);
  Press(left);
  EXPECT_EQ(player->CoverCount, 2) << "a second press within the lock is impossible";
  EXPECT_TRUE(player->MovingToCover);
  Seconds(0.6);
  EXPECT_FALSE(player->MovingToCover);
  EXPECT_FALSE(Interactable(right));
  Seconds(1);
  EXPECT_TRUE(Interactable(right));
  EXPECT_TRUE(Interactable(left));
  Press(right);
  EXPECT_EQ(player->CoverCount, 3);
}

TEST_F(SoldierMovementTest, ADetectorHandsTheInputBackOnceUntilADeactivatorRearmsIt) {
  engine::GameObject* cover = PlaceCover("Cover", {0, 0, 4});
  engine::Collider* detector = cover->FindChild("CoverDetector")->GetComponent<engine::Collider>();
  PlaceTrigger("ControlDeactivator", {0, 0, -4});
  PlacePlayer({});

  // Another character running through leaves the detector armed.
  SoldierMovement* enemy = PlaceSoldier("Enemy", "Enemy", {2, 0, 4});
  enemy->gameObject().SetActive(true);
  enemy->MoveTo({-2, 0, 4});
  Seconds(1.2);
  EXPECT_TRUE(detector->enabled());

  player->MoveTo({0, 0, 4});
  Seconds(1.2);
  EXPECT_TRUE(input->enabled());
  EXPECT_FALSE(detector->enabled()) << "disarmed by its first use";

  input->SetEnabled(false);
  // Stopping at z = 1 takes the player fully out of the detector, which begins at z = 3.5, so the
  // way back is a new entry and not a continued stay.
  player->MoveTo({0, 0, 1});
  Seconds(1);
  player->MoveTo({0, 0, 4});
  Seconds(1);
  EXPECT_FALSE(input->enabled()) << "a disarmed detector gives nothing";

  // Eight metres at 4 m/s take 2 s, hence the waits of 2.2 s here and on the way back. The input
  // has been off since it was switched off above, so finding it on at the end proves the re-armed
  // detector works.
  player->MoveTo({0, 0, -4});
  Seconds(2.2);
  EXPECT_TRUE(detector->enabled()) << "re-armed by the deactivator";
  player->MoveTo({0, 0, 4});
  Seconds(2.2);
  EXPECT_TRUE(input->enabled());
  EXPECT_FALSE(detector->enabled());
}

TEST_F(SoldierMovementTest, WithoutCoverPointsTheButtonsHideAndAChangeMovesNothingAndKeepsTheInput) {
  PlacePlayer({1, 0, 1});
  input->SetEnabled(true);
  Frames(1);
  EXPECT_FALSE(right->activeSelf());
  EXPECT_FALSE(left->activeSelf());
  // Called directly because both buttons are hidden. Each call logs one missing index, which makes
  // the two messages counted below.
  player->changeCoverRight();
  player->changeCoverLeft();
  Seconds(1);
  EXPECT_FALSE(player->isMoving());
  EXPECT_EQ(player->transform().position(), (engine::Vector3{1, 0, 1}));
  EXPECT_TRUE(input->enabled());
  EXPECT_EQ(log.Count("no cover point at index"), 2);
  EXPECT_FALSE(log.Contains("NewCoverPos"));
}

TEST_F(SoldierMovementTest, AStartRunWithoutCoverPointsIsReportedAndGoesNowhere) {
  PlacePlayer({}, true);
  Seconds(0.5);
  EXPECT_FALSE(player->isMoving());
  // Thirty frames have passed, so a count of one also shows that the report is not repeated every
  // frame.
  EXPECT_EQ(log.Count("PlayerStartMovement is set but the scene has no object tagged \"CoverPoints\""), 1);
}

struct NowhereCase {
  const char* press;
  int coverCountAfter;
};

// With one point, right wraps round to the point the player stands at and left leaves the row.
TEST_F(SoldierMovementTest, AChangeThatGoesNowhereKeepsTheInputOn) {
  PlaceRow(1);
  PlacePlayer({});
  const NowhereCase cases[] = {{"changeCoverRight", 0}, {"changeCoverLeft", -1}};
  for (const NowhereCase& c : cases) {
    SCOPED_TRACE(c.press);
    StandAtCover(0);
    // Sent by name straight to the player, which bypasses the button; the left one would be hidden
    // at index 0.
    player->gameObject().SendMessage(c.press);
    EXPECT_EQ(player->CoverCount, c.coverCountAfter);
    Seconds(1);
    EXPECT_FALSE(player->isMoving());
    EXPECT_TRUE(input->enabled());
    // With the second above this makes 4 s, longer than the three-second lock and the two-second
    // hold, so the next case starts with both run out.
    Seconds(3);
  }
}

struct ArrivalCase {
  engine::Vector3 at;
  bool arrived;
};

TEST_F(SoldierMovementTest, AWalkingInEnemyHasArrivedWithinTwoOfItsStartPositionOnBothGroundAxes) {
  // The start position is (10, 0, 10). At (8.5, 7.9) z is 2.1 off and fails, while 8.1 is 1.9 off
  // and passes. Height is ignored, as y = 5 shows. At (11.9, 11.9) the straight distance is about
  // 2.7, yet it counts, because each axis is compared separately.
  const ArrivalCase cases[] = {
      {{8.5f, 0, 7.9f}, false}, {{8.5f, 0, 8.1f}, true},   {{10, 5, 10}, true},
      {{11.9f, 0, 11.9f}, true}, {{12.1f, 0, 10}, false}, {{10, 0, 12.1f}, false},
      // Far beyond the start position on both axes is not there either.
      {{30, 0, 30}, false},
  };
  for (const ArrivalCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.at.x << ", " << c.at.z);
    engine::World field;
    engine::GameObject* soldier = field.CreateObject("Enemy");
    soldier->SetTag("Enemy");
    soldier->transform().SetPosition(c.at);
    soldier->SetActive(false);
    // Without a motor it stands still, so the test sees only the arrival rule.
    SoldierMovement* movement = soldier->AddComponent<SoldierMovement>();
    movement->enemyStartMovement = true;
    movement->StartPos = {10, 0, 10};
    framework::FightBrain* brain = soldier->AddComponent<framework::FightBrain>();
    // Off before the soldier wakes, so that the brain can be found on only if the arrival rule
    // turned it on.
    brain->SetEnabled(false);
    soldier->SetActive(true);
    // The walk-in begins a hundredth of a second after waking, which is less than one frame, so
    // three frames leave room for the rule to run.
    for (int i = 0; i < 3; ++i) field.Step(kFrame);
    EXPECT_EQ(brain->enabled(), c.arrived);
    EXPECT_EQ(movement->enemyStartMovement, !c.arrived);
  }
}

TEST_F(SoldierMovementTest, AWalkingInEnemyRunsToItsStartPositionAndStartsFightingThere) {
  SoldierMovement* enemy = PlaceSoldier("Enemy", "Enemy", {});
  enemy->enemyStartMovement = true;
  enemy->StartPos = {12, 0, 16};
  framework::FightBrain* brain = enemy->gameObject().AddComponent<framework::FightBrain>();
  brain->SetEnabled(false);
  enemy->gameObject().SetActive(true);
  EXPECT_FALSE(enemy->isMoving()) << "it sets off a hundredth of a second after waking";
  // One frame is about 0.017 s, longer than the 0.01 s delay, so a single step is enough to set
  // off.
  Frames(1);
  EXPECT_TRUE(enemy->isMoving());
  EXPECT_EQ(enemy->destination(), (engine::Vector3{12, 0, 16}));
  // 20 m at 4 m/s; within 2 m on both axes about half a second before the end.
  Seconds(4);
  // After 16 of the 20 m the enemy is near (9.6, 12.8), still 2.4 and 3.2 short on the two axes.
  // At 4.7 s it has covered 18.8 m and is less than 1 m short on both.
  EXPECT_FALSE(brain->enabled());
  Seconds(0.7);
  EXPECT_TRUE(brain->enabled());
  EXPECT_FALSE(enemy->enemyStartMovement);
  const engine::Vector3 at = enemy->transform().position();
  // A range and not an exact position, since the brain takes over before the full 20 m have been
  // run.
  EXPECT_LE(std::abs(at.x - 12), 2);
  EXPECT_LE(std::abs(at.z - 16), 2);
}

TEST_F(SoldierMovementTest, AnEnemyArrivingWithoutABrainIsReportedOnce) {
  SoldierMovement* enemy = PlaceSoldier("Enemy", "Enemy", {});
  enemy->enemyStartMovement = true;
  enemy->gameObject().SetActive(true);
  // No start position is set and no brain is added. Sixty frames pass, so the single message shows
  // that arrival is handled once and not again each frame.
  Seconds(1);
  EXPECT_EQ(log.Count("reached its StartPos but has no fighting brain"), 1);
}

// The player and its HUD as a level file writes them; the buttons press by their scene bindings.
TEST(SoldierMovementSceneTest, ALevelSetsTheFieldsAndItsButtonsMoveThePlayer) {
  testsupport::TempFolder folder{"soldier-movement"};
  engine::ContentLibrary content{folder.path()};
  // Must come before the level is built, so that the component type names in the text can be
  // resolved.
  RegisterGameComponents(content.components());
  std::string error;
  // "second" is listed before "First" to show the sorting again. The player has no input component
  // and the points have no detectors, so this level tests only fields, runs and buttons.
  std::shared_ptr<engine::GameObject> level = testsupport::BuildFirstRoot(content, R"({"objects": [{"name": "Level",
    "children": [
      {"name": "Ground", "transform": {"position": [0, -0.5, 0]}, "components": [{"type": "BoxCollider", "size": [50, 1, 50]}]},
      {"name": "second", "tag": "CoverPoints", "transform": {"position": [4, 0, 0]}},
      {"name": "First", "tag": "CoverPoints", "transform": {"position": [0, 0, 0]}},
      {"name": "HUD", "children": [
        {"name": "Left", "components": [{"type": "Button", "onClick": [{"target": "#Level/Player", "operation": "changeCoverLeft"}]}]},
        {"name": "Right", "components": [{"type": "Button", "onClick": [{"target": "#Level/Player", "operation": "changeCoverRight"}]}]}
      ]},
      {"name": "Player", "tag": "Player", "transform": {"position": [0, 0, -2]}, "components": [
        {"type": "CharacterMotor", "moveSpeed": 4},
        {"type": "SoldierMovement", "arrivalDistance": 0.1, "PlayerStartMovement": true,
         "LeftButton": "#Level/HUD/Left", "RightButton": "#Level/HUD/Right",
         "enemyStartMovement": false, "StartPos": [1, 2, 3]}
      ]}
    ]}]})",
                                                                        error);
  ASSERT_NE(level, nullptr) << error;
  engine::World world;
  engine::GameObject* root = world.Adopt(level);
  auto* movement = root->FindChild("Player")->GetComponent<SoldierMovement>();
  ASSERT_NE(movement, nullptr);
  EXPECT_EQ(movement->arrivalDistance, 0.1f);
  EXPECT_EQ(movement->StartPos, (engine::Vector3{1, 2, 3}));
  // Read before the first step, so the points are collected as soon as the world adopts the level.
  EXPECT_EQ(NamesOf(movement->CoverPositions), (std::vector<std::string>{"First", "second"}));
  // One second for a run of 2 m, which needs half of that. The player is then at index 0, where
  // the left button is hidden.
  for (int i = 0; i < 60; ++i) world.Step(1.0 / 60);
  EXPECT_EQ(movement->transform().position(), (engine::Vector3{0, 0, 0}));
  EXPECT_FALSE(root->FindChild("HUD/Left")->activeSelf());
  root->FindChild("HUD/Right")->GetComponent<engine::Button>()->Press();
  // A second and a half for the 4 m run to the last point, where the two buttons swap: right is
  // hidden and left is shown.
  for (int i = 0; i < 90; ++i) world.Step(1.0 / 60);
  EXPECT_EQ(movement->transform().position(), (engine::Vector3{4, 0, 0}));
  EXPECT_FALSE(root->FindChild("HUD/Right")->activeSelf());
  EXPECT_TRUE(root->FindChild("HUD/Left")->activeSelf());
}

}  // namespace
}  // namespace game
