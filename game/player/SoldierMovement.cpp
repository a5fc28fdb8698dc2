/*
 * Drives the player's runs between cover points and an enemy's walk to its starting place, on top
 * of the framework's MoveTo. A button press picks a new CoverCount, RunToCover orders the run, and
 * input goes off if the soldier really moves; ButtonDelay times the end of the MovingToCover state
 * and of the button lock. Input comes back through OnMovementTriggerEnter, not through a timer,
 * and a detector that has given it back stays disarmed until a deactivator trigger re-arms it. The
 * enemy's walk is checked every frame, and its arrival enables the FightBrain.
 */
#include "game/player/SoldierMovement.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstdio>
#include <string>
#include <string_view>

#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/platform/Log.h"
#include "engine/scenes/FieldWriters.h"
#include "engine/ui/Button.h"
#include "framework/CharacterMotor.h"
#include "framework/FightBrain.h"

namespace game {
namespace {

constexpr std::string_view kPlayerTag = "Player";
constexpr std::string_view kCoverPointsTag = "CoverPoints";
constexpr std::string_view kDetectorTag = "ControlDetector";
constexpr std::string_view kDeactivatorTag = "ControlDeactivator";
// How near its start position, on each ground axis, a walking-in enemy counts as there.
constexpr float kStartPosReach = 2;
constexpr double kStartMoveDelay = 0.01;
constexpr double kMovingToCoverSeconds = 2;
constexpr double kButtonsLockedAfterThat = 1;

char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Level designers name the points in travel order without minding capitals ("a", "B", "C").
bool NameBefore(const engine::GameObject* a, const engine::GameObject* b) {
  // Names compare character by character, not by number: "P10" comes before "P2", so numbered
  // points need leading zeros to keep travel order.
  return std::lexicographical_compare(a->name().begin(), a->name().end(), b->name().begin(), b->name().end(),
                                      [](char x, char y) { return LowerAscii(x) < LowerAscii(y); });
}

// The form the log shows a position in: "(1.0, 0.0, 2.0)".
std::string VectorText(engine::Vector3 v) {
  std::array<char, 160> text{};
  std::snprintf(text.data(), text.size(), "(%.1f, %.1f, %.1f)", v.x, v.y, v.z);
  return text.data();
}

}  // namespace

void SoldierMovement::Describe(engine::ComponentType::Builder& type) {
  framework::CharacterMovement::Describe(type);
  type.Field<&SoldierMovement::StartPos>("StartPos")
      .Field<&SoldierMovement::LeftButton>("LeftButton")
      .Field<&SoldierMovement::RightButton>("RightButton")
      .Field<&SoldierMovement::enemyStartMovement>("enemyStartMovement")
      .Field<&SoldierMovement::PlayerStartMovement>("PlayerStartMovement")
      .Operation<&SoldierMovement::changeCoverRight>("changeCoverRight")
      .Operation<&SoldierMovement::changeCoverLeft>("changeCoverLeft")
      .Operation<&SoldierMovement::GoToStartPos>("GoToStartPos")
      .Operation<&SoldierMovement::ButtonDelay>("ButtonDelay");
}

bool SoldierMovement::IsPlayer() const { return gameObject().CompareTag(kPlayerTag); }

// Signed and capped at INT_MAX, so the cast cannot overflow and `count - 1` is -1 for an empty
// list instead of wrapping to a huge value.
int SoldierMovement::CoverPointCount() const {
  return static_cast<int>(std::min<std::size_t>(CoverPositions.size(), INT_MAX));
}

void SoldierMovement::OnMovementAwake() {
  if (framework::PlayerInput* input = gameObject().GetComponent<framework::PlayerInput>()) {
    TPI = input;
    // The player gets its hands back only on arriving at a cover point.
    input->SetEnabled(false);
  }
  if (IsPlayer()) {
    // The points must be collected first, since RunToFirstCover takes the front of the list.
    CollectCoverPoints();
    if (PlayerStartMovement) RunToFirstCover();
  }
  if (enemyStartMovement) StartRoutine("GoToStartPos", GoToStartPos());
}

void SoldierMovement::CollectCoverPoints() {
  std::vector<engine::GameObject*> points = world()->FindGameObjectsWithTag(kCoverPointsTag);
  // Points whose names differ only in capitals keep the scene's order.
  std::stable_sort(points.begin(), points.end(), NameBefore);
  CoverPositions.assign(points.begin(), points.end());
}

void SoldierMovement::RunToFirstCover() {
  // Null both for an empty list and for a first point that no longer exists.
  const engine::GameObject* first = CoverPositions.empty() ? nullptr : CoverPositions.front().get();
  if (!first) {
    engine::log::Error("SoldierMovement on " + gameObject().name() +
                       ": PlayerStartMovement is set but the scene has no object tagged \"CoverPoints\" to run to");
    return;
  }
  NewCoverPos = first->transform().position();
  MoveTo(NewCoverPos, framework::CharacterMotor::kRunSpeed);
}

engine::Routine SoldierMovement::GoToStartPos() {
  co_await engine::Wait(kStartMoveDelay);
  MoveTo(StartPos, framework::CharacterMotor::kRunSpeed);
}

void SoldierMovement::OnMovementFrame() {
  if (enemyStartMovement) TestStartPosReached();
  if (IsPlayer()) ShowCoverButtons();
}

void SoldierMovement::TestStartPosReached() {
  const engine::Vector3 at = transform().position();
  // A square test on the ground that ignores height: 1.9 off on both axes counts as there, 2.1 off
  // on one axis does not.
  if (std::abs(at.x - StartPos.x) > kStartPosReach || std::abs(at.z - StartPos.z) > kStartPosReach) return;
  // Cleared before the brain is looked up, so the test stops after one arrival and a missing brain
  // is logged once, not every frame.
  enemyStartMovement = false;
  if (framework::FightBrain* brain = gameObject().GetComponent<framework::FightBrain>()) {
    brain->SetEnabled(true);
  } else {
    engine::log::Error("SoldierMovement on " + gameObject().name() +
                       " reached its StartPos but has no fighting brain to start");
  }
}

void SoldierMovement::ShowCoverButtons() {
  const int count = CoverPointCount();
  // With 3 points the right button shows at indexes 0 and 1 and the left at 1 and 2; with none, 0
  // < -1 fails and both are hidden.
  if (RightButton) RightButton->SetActive(CoverCount < count - 1);
  if (LeftButton) LeftButton->SetActive(CoverCount > 0);
}

void SoldierMovement::changeCoverRight() {
  MovingToCover = true;
  ++CoverCount;
  // With 3 points, index 2 goes on to 0. An empty list also gives 0, which RunToCover then
  // refuses.
  if (CoverCount >= CoverPointCount()) CoverCount = 0;
  AfterCoverChosen();
}

void SoldierMovement::changeCoverLeft() {
  MovingToCover = true;
  --CoverCount;
  const int count = CoverPointCount();
  if (CoverCount >= count - 1) CoverCount = count;
  AfterCoverChosen();
}

void SoldierMovement::AfterCoverChosen() {
  // Input goes off only for a real run: the detector that gives it back waits at the far end,
  // and a run that goes nowhere reaches none.
  if (RunToCover(CoverCount)) {
    if (framework::PlayerInput* input = TPI.get()) input->SetEnabled(false);
  }
  // Started even when no run began, because ButtonDelay is what sets MovingToCover back to false.
  StartRoutine("ButtonDelay", ButtonDelay());
}

bool SoldierMovement::RunToCover(int index) {
  // Checked before the cast below, where a negative index would turn into a huge unsigned one.
  if (index < 0 || index >= CoverPointCount()) {
    engine::log::Error("SoldierMovement on " + gameObject().name() + ": no cover point at index " +
                       std::to_string(index) + " (" + std::to_string(CoverPositions.size()) + " cover points)");
    return false;
  }
  const engine::GameObject* point = CoverPositions[static_cast<std::size_t>(index)].get();
  if (!point) {
    engine::log::Error("SoldierMovement on " + gameObject().name() + ": the cover point at index " +
                       std::to_string(index) + " is gone");
    return false;
  }
  NewCoverPos = point->transform().position();
  engine::log::Info("NewCoverPos: " + VectorText(NewCoverPos));
  // Already within arrival distance, so no run starts and the caller leaves the input on.
  if (engine::Distance(NewCoverPos, transform().position()) <= arrivalDistance) return false;
  MoveTo(NewCoverPos, framework::CharacterMotor::kRunSpeed);
  return isMoving();
}

// Counted from the press: the buttons lock at 0 s, MovingToCover ends at 2 s and the buttons
// unlock at 3 s, whether or not the run has finished by then.
engine::Routine SoldierMovement::ButtonDelay() {
  SetButtonsInteractable(false);
  co_await engine::Wait(kMovingToCoverSeconds);
  MovingToCover = false;
  co_await engine::Wait(kButtonsLockedAfterThat);
  SetButtonsInteractable(true);
}

void SoldierMovement::SetButtonsInteractable(bool interactable) {
  for (const engine::Handle<engine::GameObject>* holder : {&RightButton, &LeftButton}) {
    engine::Button* button = *holder ? (*holder)->GetComponent<engine::Button>() : nullptr;
    if (button) button->SetInteractable(interactable);
  }
}

void SoldierMovement::OnMovementTriggerEnter(engine::Collider& other) {
  if (!IsPlayer()) return;
  if (other.CompareTag(kDetectorTag) && other.enabled()) {
    // Disarmed, so that running back through this point does not hand the input over again.
    other.SetEnabled(false);
    if (framework::PlayerInput* input = TPI.get()) input->SetEnabled(true);
  }
  if (other.CompareTag(kDeactivatorTag)) RearmDetectors();
}

// Arms every detector found by tag again, including those already passed, so that a later run back
// to an earlier point can return the input.
void SoldierMovement::RearmDetectors() {
  for (engine::GameObject* detector : world()->FindGameObjectsWithTag(kDetectorTag)) {
    if (engine::Collider* collider = detector->GetComponent<engine::Collider>()) collider->SetEnabled(true);
  }
}

}  // namespace game
