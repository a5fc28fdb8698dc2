#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector3.h"
#include "framework/CharacterMotor.h"
#include "framework/CharacterMovement.h"
#include "framework/CoverPoint.h"
#include "framework/FightState.h"
#include "framework/Grenade.h"
#include "framework/HitRecord.h"

namespace framework {

// An enemy's fighting brain: a state machine (FightState) that looks for its threat (an object
// tagged `threatTag`) by line of sight within `sightRange`, takes cover among the world's
// CoverPoints, fights from it, keeps a position, stands and fights, assaults, throws grenades and
// runs from live ones. It moves through the CharacterMovement on its object (or the motor when
// there is none) and gives its character orders by message, none of which need a receiver:
// "ToOpenFire", "ToCloseFire", "ToCrouch" and "ToStopCrouching".
//
// Each update: the state timer advances, OnBrainUpdate runs, the threat is looked for, a pending
// state becomes current (the timer restarts) and the current state's step runs. A disabled brain
// or a dead character does nothing.
class FightBrain : public engine::Behaviour {
 public:
  static void Describe(engine::ComponentType::Builder& type);

  float sightRange = 40;
  float takeCoverChance = 0.7f;
  float investigateAfter = 3;
  float grenadeInterval = 8;
  float grenadeChance = 0.5f;
  float coverHideTime = 1.5f;
  float fleeHealth = 0;

  // --- States --------------------------------------------------------------------------------
  FightState state() const { return state_; }
  // The state that becomes current at the next update; None when none is pending.
  FightState pendingState() const { return pendingState_; }
  // The pending state, else the current one.
  FightState upcomingState() const { return pendingState_ != FightState::None ? pendingState_ : state_; }
  // Seconds of scaled time in the current state.
  float stateTime() const { return stateTime_; }
  // Makes `state` current at the next update; nothing when it is current with nothing pending.
  void RequestState(FightState state);
  // Makes `state` current and pending at once (the timer restarts when it was not current).
  void SwitchState(FightState state);
  FightState startState() const { return startState_; }
  void SetStartState(FightState state) { startState_ = state; }

  // --- Threat --------------------------------------------------------------------------------
  engine::GameObject* threat() const { return threat_.get(); }
  bool hasThreat() const { return threat() != nullptr; }
  // Whether the threat was in sight at this frame's look.
  bool canSeeThreat() const { return threatInSight_; }
  // Where the threat was last seen.
  engine::Vector3 threatPosition() const { return lastSeenPosition_; }
  // Sets a new threat (see OnNewThreat); the same threat again changes nothing.
  void SetThreat(engine::GameObject* threat);
  void DropThreat();

  // --- Keeping a position --------------------------------------------------------------------
  engine::Vector3 keepPosition() const { return keepPosition_; }
  void SetKeepPosition(engine::Vector3 position);
  bool keepPositionIndefinitely() const { return keepIndefinitely_; }
  void SetKeepPositionIndefinitely(bool keep) { keepIndefinitely_ = keep; }
  // Within 1 unit of the keep position since arrivalTime() (state time) in this keep-position state.
  bool isPositionReached() const { return positionReached_; }
  float arrivalTime() const { return arrivalTime_; }

  // --- Cover ---------------------------------------------------------------------------------
  CoverPoint* cover() const { return cover_.get(); }
  // In a cover point, arrived.
  bool hasCover() const;
  // The outcome of this state's cover search, if it ran.
  bool coverSearchSucceeded() const { return coverSearch_ == Search::Found; }
  bool coverSearchFailed() const { return coverSearch_ == Search::NotFound; }

  // --- Processes -----------------------------------------------------------------------------
  // Stands still with fire closed for `seconds`, then goes back to the state it left; the world's
  // SharedActionFlags show a process meanwhile.
  void RunProcess(float seconds);
  bool isRunningProcess() const { return state_ == FightState::Process || pendingState_ == FightState::Process; }

  // --- Orders and checks the states are made of ----------------------------------------------
  bool isFireOpen() const { return fireOpen_; }
  bool isCrouchOrdered() const { return crouchOrdered_; }
  // Sends an order to the character's own components; no receiver is required.
  void SendOrder(std::string_view order);
  // Turns the character towards the threat's last seen position and aims there.
  void FaceThreat();
  // Fire while the threat is in sight; true when it has been out of sight longer than
  // `investigateAfter`, so that the brain should go and look instead of shooting.
  bool InvestigationAndFireCheck();
  // Looks for a live grenade within `grenadeAvoidRadius`; when there is one, goes to the
  // avoid-grenade state and returns true. A grenade it finds no way away from marks the state's
  // avoidance as failed.
  bool AvoidanceCheck();
  // Steps away from an ally nearer than `allySpacing`; returns whether it stepped.
  bool AllySpacingCheck();
  // Now and then, with the threat in sight and in grenade range, takes out a grenade and throws
  // it at the threat `grenadeWindup` seconds later; returns whether a throw began.
  bool GrenadeCheck();
  bool avoidFailedInState() const { return avoidFailed_; }

  CharacterMotor* motor() const { return motor_.get(); }
  CharacterMovement* movement() const { return movement_.get(); }

  void OnHitTaken(const HitRecord& hit);

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDisable() override;

  // Setters of the scene fields.
  void SetThreatTag(std::string tag) { threatTag_ = std::move(tag); }
  void SetPatrolPoints(std::vector<engine::Vector3> points) { patrolPoints_ = std::move(points); }

 protected:
  // At the top of every update, after the state timer advanced.
  virtual void OnBrainUpdate() {}
  // The none state's first decision; true when the hook decided (switched state), otherwise the
  // brain takes cover.
  virtual bool OnFirstDecision() { return false; }
  // After a new threat was set, with the one before (maybe null); returns whether the
  // take-cover-immediately chance applies.
  virtual bool OnNewThreat(engine::GameObject* /*previous*/) { return true; }
  // Each keep-position frame, after the reached mark was updated; true when the hook handled the
  // frame, otherwise the brain holds the position and fights from it.
  virtual bool OnKeepPositionStep() { return false; }
  // Each take-cover (and take-defence-cover) frame, after the cover search, before the regroup
  // and assault rules (which assault when the state is still take-cover without cover).
  virtual void OnTakeCoverStep() {}
  // Each switch-cover frame, after the search for another cover.
  virtual void OnSwitchCoverStep() {}
  // After a state became current.
  virtual void OnStateEntered(FightState /*previous*/) {}

 private:
  enum class Search { NotRun, Found, NotFound };

  void Look();
  bool Sees(const engine::GameObject& target, engine::Vector3& seenAt);
  void RefreshCandidates();
  void ApplyPendingState();
  void EnterState(FightState state);
  void Step();
  void ReactToNewThreat(engine::GameObject* previous);

  void StepNone();
  void StepIdle(bool alerted);
  void StepPatrol();
  void StepStandAndFight();
  void StepKeepCloseTo();
  void StepKeepPosition();
  void DefaultKeepPositionStep();
  void StepTakeCover(engine::Vector3 searchCentre);
  void StepSwitchCover();
  void StepRetreatToCover();
  void StepFightInCover();
  void StepHideInCover();
  void StepAvoidAndFight();
  void StepRunAway(bool flee);
  void StepAvoidGrenade();
  void StepCircle();
  void StepAssault();
  void StepSearch(bool investigate);
  void StepCall();
  void StepProcess();
  void ThrowStep();
  void EndProcessFlag();
  void LobTowards(Grenade& grenade, engine::Vector3 target);

  // Heads for `target` unless already heading there; true once within `tolerance`.
  bool GoTo(engine::Vector3 target, float speed, float tolerance = 0.3f);
  void StopMoving();
  CoverPoint* FindCover(engine::Vector3 centre, float radius, const CoverPoint* excluded) const;
  bool TakeCoverPoint(CoverPoint* cover);
  void LeaveCover();
  void OpenFire();
  void CloseFire();
  void Crouch(bool crouch);
  engine::Vector3 AwayFromThreat(float distance) const;
  float HealthFraction() const;

  FightState startState_ = FightState::None;
  std::string threatTag_ = "Player";
  float coverSearchRadius_ = 20;
  engine::Vector3 keepPosition_;
  bool keepPositionSet_ = false;
  bool keepIndefinitely_ = false;
  float forgetAfter_ = 12;
  float grenadeMinRange_ = 4;
  float grenadeMaxRange_ = 18;
  float grenadeWindup_ = 0.6f;
  float grenadeAvoidRadius_ = 6;
  float allySpacing_ = 1.2f;
  float coverPopTime_ = 2.5f;
  float assaultDistance_ = 6;
  float retreatDistance_ = 10;
  std::vector<engine::Vector3> patrolPoints_;
  engine::Handle<engine::GameObject> keepCloseTarget_;
  float keepCloseDistance_ = 3;
  float callRadius_ = 0;

  engine::Handle<CharacterMotor> motor_;
  engine::Handle<CharacterMovement> movement_;
  FightState state_ = FightState::None;
  FightState pendingState_ = FightState::None;
  FightState returnState_ = FightState::StandAndFight;
  float stateTime_ = 0;

  std::vector<engine::Handle<engine::GameObject>> candidates_;
  double candidatesAt_ = -1;
  engine::Handle<engine::GameObject> threat_;
  bool threatInSight_ = false;
  engine::Vector3 lastSeenPosition_;
  double lastSeenAt_ = 0;

  bool positionReached_ = false;
  float arrivalTime_ = 0;
  engine::Handle<CoverPoint> cover_;
  Search coverSearch_ = Search::NotRun;
  double nextCoverSearchAt_ = 0;
  bool avoidFailed_ = false;
  engine::Handle<Grenade> avoided_;
  engine::Vector3 escapePoint_;
  double nextAvoidCheckAt_ = 0;
  std::vector<engine::Handle<engine::GameObject>> allies_;
  double alliesAt_ = -1;
  engine::Vector3 stepPoint_;
  std::size_t patrolIndex_ = 0;
  double nextGrenadeAt_ = 0;
  double throwAt_ = -1;
  float processSeconds_ = 0;
  bool processFlagged_ = false;

  bool fireOpen_ = false;
  bool crouchOrdered_ = false;
};

}  // namespace framework
