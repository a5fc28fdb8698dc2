#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "engine/core/FrameSystem.h"
#include "engine/core/Handle.h"
#include "engine/core/WorldSubsystem.h"
#include "engine/math/Vector3.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/ObjectPose.h"
#include "engine/physics/QueryTriggers.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class BulletWorld;
class Collider;
class ColliderBody;
class Component;
class ComponentType;
class GameObject;
class Rigidbody;
class RigidbodyBody;
class World;

// A world's physics (world.Subsystem<PhysicsWorld>()): the enabled colliders of its active objects
// and their rigidbodies, stepped at each fixed step of scaled time, and the queries game code asks.
//
// Each fixed step: colliders and kinematic bodies moved by their transforms are brought in, the
// bodies move, each dynamic body writes its pose to its transform, and then the trigger pairs are
// found by exact overlap and their changes delivered (see TriggerReceiver): exits first, then
// enters, in the order the colliders first joined the physics world; within a pair the one that
// joined first hears first. Queries see triggers unless told otherwise (QueryTriggers::Ignore).
// Queries bring in moved colliders themselves, so they see every transform as it is at the time of
// the call; that look over every collider is most of a query's cost. Colliders that are
// destroyed, even before the end of the frame, are seen by no query and no trigger.
class PhysicsWorld final : public WorldSubsystem, public FrameSystem {
 public:
  // Takes part in the world's frame from here on, and until it goes.
  explicit PhysicsWorld(World& world);
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // (0, -9.81, 0) unless set.
  Vector3 gravity() const { return gravity_; }
  void SetGravity(Vector3 gravity);

  void FixedStep(World& world, float seconds) override;

  // The nearest collider on a layer of `mask` that the ray from `origin` along `direction` enters
  // within `maxDistance` (which may be infinite). A ray does not hit a collider it starts inside.
  // A zero or non-finite direction, a non-finite origin or a negative maxDistance gives no hit and
  // a log line.
  std::optional<RaycastHit> Raycast(Vector3 origin, Vector3 direction, float maxDistance,
                                    LayerMask mask = LayerMask::All(), QueryTriggers triggers = QueryTriggers::Hit);
  // Every collider such a ray enters, nearest first (those at one distance in the order met).
  std::vector<RaycastHit> RaycastAll(Vector3 origin, Vector3 direction, float maxDistance,
                                     LayerMask mask = LayerMask::All(), QueryTriggers triggers = QueryTriggers::Hit);
  // The same hits written into `hits`, which is emptied first and keeps its capacity: a caller
  // that keeps one buffer for its casts of every frame allocates nothing once it has grown. A
  // refused ray leaves it empty. Returns the number of hits.
  int RaycastAll(Vector3 origin, Vector3 direction, float maxDistance, std::vector<RaycastHit>& hits,
                 LayerMask mask = LayerMask::All(), QueryTriggers triggers = QueryTriggers::Hit);
  // Writes the colliders that overlap the sphere into `results`, as many as fit, and returns how
  // many it wrote. A negative or non-finite radius writes none and logs a line.
  int OverlapSphereNonAlloc(Vector3 center, float radius, std::span<Collider*> results,
                            LayerMask mask = LayerMask::All(), QueryTriggers triggers = QueryTriggers::Hit);
  // The point of the collider's solid nearest to `point`, or `point` itself when it lies inside.
  // Reads the collider's transform as it is now, whether or not the collider is simulated.
  Vector3 ClosestPoint(const Collider& collider, Vector3 point) const;

  // Brings colliders and bodies whose transforms changed into the physics world. Steps and
  // queries do this themselves.
  void SyncTransforms();

 private:
  friend class Collider;
  friend class Rigidbody;

  // A collider standing on its own, with the pose it was placed at: kept in one array, so that
  // looking for moved ones reads little more than the transforms.
  struct Watch {
    const GameObject* object;
    ObjectPose pose;
    ColliderBody* body;
    // Has moved since it joined: kept among the moving (see KeepMoversMoving).
    bool moved = false;
  };
  // The collider that joined first, then the other.
  using TriggerPair = std::pair<ColliderBody*, ColliderBody*>;
  struct TriggerEvent {
    Handle<Collider> first;
    Handle<Collider> second;
    bool enter;
  };

  void Add(Collider& collider);
  void Remove(Collider& collider);
  // Takes the collider out and puts it in again (its trigger flag changed).
  void Readd(Collider& collider);
  // Builds the collider's solid again (a dimension changed).
  void Rebuild(Collider& collider);
  void Add(Rigidbody& rigidbody);
  void Remove(Rigidbody& rigidbody);
  // Applies changed mass, kinematic or gravity settings.
  void Reconfigure(Rigidbody& rigidbody);

  void AddStandalone(ColliderBody& body);
  void RemoveStandalone(ColliderBody& body);
  // Brings in a standalone collider whose object's pose changed.
  void Resync(Watch& watch, const ObjectPose& pose);
  void SyncBody(RigidbodyBody& body);
  // What a component is to physics.
  enum class Part { None, Collider, Rigidbody };
  // Notes the standalone colliders and the bodies of `object` and everything below it.
  void CollectMoved(const GameObject& object);
  Part PartOf(const Component& component);
  void WriteBackBodies();
  // Keeps standalone colliders that have moved in the broad phase's tree of moving things.
  void KeepMoversMoving();
  // Builds the tree of resting things again once something has come to rest in it.
  void RebuildRestingTree();
  void FindTriggerPairs();
  void CollectTriggerEvents();
  void DeliverTriggerEvents();
  void DeliverTriggerEvent(const Handle<Collider>& receiver, const Handle<Collider>& other, bool enter);
  void DropPairsOf(const ColliderBody& body);

  World& world_;
  // The world's transform version when the cached poses were last brought up to date.
  std::uint64_t syncedVersion_ = ~std::uint64_t{0};
  std::unique_ptr<BulletWorld> bullet_;
  Vector3 gravity_{0, -9.81f, 0};
  std::uint64_t nextSerial_ = 1;
  std::vector<std::unique_ptr<ColliderBody>> colliders_;
  std::vector<std::unique_ptr<RigidbodyBody>> bodies_;
  std::vector<Watch> watched_;
  // The overlapping pairs of the last step, sorted by the serials of first and second.
  std::vector<TriggerPair> pairs_;
  // Kept between steps so that a step allocates nothing once they have grown.
  std::vector<TriggerPair> foundPairs_;
  std::vector<TriggerEvent> events_;
  // Kept between syncs, like foundPairs_: the watches and bodies under the moved transforms.
  std::vector<std::size_t> movedWatches_;
  std::vector<std::size_t> movedBodies_;
  // The component classes met so far and what each is to physics.
  std::vector<std::pair<const ComponentType*, Part>> partOfType_;
};

}  // namespace engine
