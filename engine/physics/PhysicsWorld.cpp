#include "engine/physics/PhysicsWorld.h"

#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/math/Finite.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ObjectPose.h"
#include "engine/physics/PlacedShape.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/TriggerReceiver.h"
#include "engine/physics/bullet/BulletMath.h"
#include "engine/physics/bullet/BulletWorld.h"
#include "engine/physics/bullet/ColliderBody.h"
#include "engine/physics/bullet/RayInBoxes.h"
#include "engine/physics/bullet/RigidbodyBody.h"
#include "engine/platform/Log.h"
#include "engine/platform/ValueCheck.h"

namespace engine {
namespace {

std::string Describe(Vector3 v) {
  return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) + ")";
}

// ObjectPose::Of, with the common case of an object at the root inlined. From the object: its
// parent and its transform lie at fixed places in it, so that both are read at once.
ObjectPose PoseOf(const GameObject& object) {
  const Transform& transform = object.transform();
  if (object.parent()) return ObjectPose::Of(transform);
  return {transform.localPosition(), transform.localRotation(), transform.localScale()};
}

// Bit for bit: ten float compares cost more than the check itself, and a change from -0 to 0
// costs only a needless update.
bool SamePose(const ObjectPose& a, const ObjectPose& b) {
  static_assert(sizeof(ObjectPose) == 10 * sizeof(float));
  return std::memcmp(&a, &b, sizeof(ObjectPose)) == 0;
}

// The pose to place something at; a pose that is not finite is reported once and not used.
bool UsablePose(const ObjectPose& pose, const GameObject& object, bool& reported) {
  if (pose.IsFinite()) {
    reported = false;
    return true;
  }
  if (!reported) {
    log::Error("\"" + object.name() + "\" has a transform that is not finite; physics keeps its last pose");
  }
  reported = true;
  return false;
}

bool SeenBy(const ColliderBody& body, LayerMask mask, QueryTriggers triggers) {
  const Collider& collider = body.collider();
  if (collider.destroyed()) return false;
  if (triggers == QueryTriggers::Ignore && collider.isTrigger()) return false;
  return mask.Contains(collider.gameObject().layer());
}

// Calls visit(ColliderBody&) for each collider that the broad phase's `proxy` stands for.
template <class Visit>
void ForEachCollider(const btBroadphaseProxy& proxy, Visit& visit) {
  const auto& object = *static_cast<const btCollisionObject*>(proxy.m_clientObject);
  if (ColliderBody* collider = ColliderBody::Of(object)) {
    visit(*collider);
  } else if (const RigidbodyBody* body = RigidbodyBody::Of(object)) {
    for (ColliderBody* carried : body->colliders()) visit(*carried);
  }
}

// The object whose motion carries the collider: the nearest one at or above it with a Rigidbody,
// else its own. Colliders carried together never pair up.
const GameObject* CarrierOf(const Collider& collider) {
  for (const GameObject* at = &collider.gameObject(); at; at = at->parent()) {
    if (const Rigidbody* body = at->GetComponent<Rigidbody>(); body && body->isActiveAndEnabled()) return at;
  }
  return &collider.gameObject();
}

struct Ray {
  Vector3 origin;
  Vector3 direction;
  float maxDistance;
};

// The resting tree is split top down into groups of at most this many boxes, each built bottom
// up (closest pairs first, so that a ground spanning the group ends up at its top). Bottom up
// costs the cube of the boxes: built so throughout, 120 boxes took a millisecond, against 30 µs.
constexpr int kRestingTreeBottomUp = 16;

// A refused ray gets a log line naming the query.
std::optional<Ray> AcceptedRay(const char* query, Vector3 origin, Vector3 direction, float maxDistance) {
  const Vector3 unit = direction.Normalized();
  std::string problem;
  if (!IsFinite(origin)) {
    problem = "origin " + Describe(origin) + " is not finite";
  } else if (!IsFinite(direction) || unit.SqrMagnitude() == 0) {
    problem = "direction " + Describe(direction) + " has no usable length";
  } else if (std::isnan(maxDistance) || maxDistance < 0) {
    problem = "maximum distance " + std::to_string(maxDistance) + " is not 0 or more";
  }
  if (problem.empty()) return Ray{origin, unit, maxDistance};
  log::Error(std::string(query) + " refused: its " + problem);
  return std::nullopt;
}

// Hands every collider whose bounding box the ray meets within `reach` to `visit`, nearer boxes
// first, and reads `reach` again at each box: a visitor that shortens it (the nearest hit so far)
// prunes what lies beyond. Bullet's own ray walk takes the reach once and visits everything.
template <class Visit>
void WalkRay(const btDbvt& tree, const RayInBoxes& ray, const float& reach, std::vector<RayStep>& stack, Visit& visit) {
  stack.clear();
  float entry = 0;
  if (tree.m_root && ray.Enters(tree.m_root->volume, BoxReach(reach), entry)) stack.push_back({tree.m_root, entry});
  while (!stack.empty()) {
    const RayStep step = stack.back();
    stack.pop_back();
    if (step.entry > BoxReach(reach)) continue;
    if (step.node->isleaf()) {
      ForEachCollider(*static_cast<const btBroadphaseProxy*>(step.node->data), visit);
      continue;
    }
    RayStep children[2];
    int count = 0;
    for (const btDbvtNode* child : step.node->childs) {
      if (ray.Enters(child->volume, BoxReach(reach), entry)) children[count++] = {child, entry};
    }
    // The nearer one goes on top.
    if (count == 2 && children[0].entry < children[1].entry) std::swap(children[0], children[1]);
    for (int i = 0; i < count; ++i) stack.push_back(children[i]);
  }
}

// Calls onHit(ColliderBody&, PlacedShape::RayHit) for each collider the ray enters within `reach`.
template <class OnHit>
void CastRay(BulletWorld& bullet, const Ray& ray, const float& reach, LayerMask mask, QueryTriggers triggers,
             OnHit onHit) {
  auto visit = [&](ColliderBody& body) {
    if (!SeenBy(body, mask, triggers)) return;
    if (auto hit = body.Placed().Raycast(ray.origin, ray.direction, reach)) onHit(body, *hit);
  };
  const RayInBoxes boxes(ToBullet(ray.origin), ToBullet(ray.direction));
  // What moves, on the grid kept of it; then the tree of what rests.
  auto visitProxy = [&](const btBroadphaseProxy& proxy) { ForEachCollider(proxy, visit); };
  bullet.broadphase().movingGrid().WalkRay(boxes, reach, visitProxy);
  WalkRay(bullet.broadphase().m_sets[btDbvtBroadphase::FIXED_SET], boxes, reach, bullet.rayStack(), visit);
}

RaycastHit MakeHit(const Ray& ray, ColliderBody& body, const PlacedShape::RayHit& hit) {
  Collider& collider = body.collider();
  return {&collider, &collider.gameObject(), ray.origin + ray.direction * hit.distance, hit.normal, hit.distance};
}

// Hands every collider whose bounding box meets a box to a visitor.
template <class Visit>
class BoxCandidates final : public btDbvt::ICollide {
 public:
  explicit BoxCandidates(Visit& visit) : visit_(visit) {}
  void Process(const btDbvtNode* leaf) override {
    ForEachCollider(*static_cast<const btBroadphaseProxy*>(leaf->data), visit_);
  }

 private:
  Visit& visit_;
};

using ColliderPair = std::pair<ColliderBody*, ColliderBody*>;

// Whether two solids overlap, touching included. Bullet keeps a margin around each shape's core (a
// sphere is all margin, a capsule a segment with its radius, a box rounds its edges by a few
// centimeters); GJK's distance between the cores is cheap, and no contact points are needed.
bool SolidsOverlap(const ColliderBody& a, const ColliderBody& b) {
  const auto& shapeA = static_cast<const btConvexShape&>(a.bulletShape());
  const auto& shapeB = static_cast<const btConvexShape&>(b.bulletShape());
  const btTransform placeA = a.WorldTransform();
  const btTransform placeB = b.WorldTransform();
  btGjkEpaSolver2::sResults result;
  if (btGjkEpaSolver2::Distance(&shapeA, placeA, &shapeB, placeB, placeB.getOrigin() - placeA.getOrigin(), result)) {
    return result.distance <= shapeA.getMargin() + shapeB.getMargin();
  }
  return result.status == btGjkEpaSolver2::sResults::Penetrating;
}

// Collects the colliders that overlap one trigger.
class TriggerOverlaps {
 public:
  TriggerOverlaps(ColliderBody& trigger, std::vector<ColliderPair>& found)
      : trigger_(trigger), carrier_(CarrierOf(trigger.collider())), found_(found) {}

  void operator()(ColliderBody& other) {
    if (&other == &trigger_) return;
    // Of two triggers, the one that joined first finds the pair.
    if (other.collider().isTrigger() && other.serial() < trigger_.serial()) return;
    if (CarrierOf(other.collider()) == carrier_ || !SolidsOverlap(trigger_, other)) return;
    if (other.serial() < trigger_.serial()) {
      found_.emplace_back(&other, &trigger_);
    } else {
      found_.emplace_back(&trigger_, &other);
    }
  }

 private:
  ColliderBody& trigger_;
  const GameObject* carrier_;
  std::vector<ColliderPair>& found_;
};

bool PairLess(const ColliderPair& a, const ColliderPair& b) {
  if (a.first->serial() != b.first->serial()) return a.first->serial() < b.first->serial();
  return a.second->serial() < b.second->serial();
}

// Calls emit(pair) for each pair of the sorted `from` that the sorted `in` lacks.
template <class Emit>
void ForEachMissing(const std::vector<ColliderPair>& from, const std::vector<ColliderPair>& in, Emit emit) {
  std::size_t at = 0;
  for (const ColliderPair& pair : from) {
    while (at < in.size() && PairLess(in[at], pair)) ++at;
    if (at == in.size() || PairLess(pair, in[at])) emit(pair);
  }
}

}  // namespace

PhysicsWorld::PhysicsWorld(World& world) : world_(world), bullet_(std::make_unique<BulletWorld>()) {
  bullet_->dynamics().setGravity(ToBullet(gravity_));
  world.AddSystem(*this);
}

PhysicsWorld::~PhysicsWorld() {
  world_.RemoveSystem(*this);
  // Colliders and bodies leave on OnDisable, before the world lets its subsystems go; any still
  // here are let go so that none points at this.
  while (!bodies_.empty()) Remove(bodies_.back()->owner());
  while (!colliders_.empty()) Remove(colliders_.back()->collider());
}

void PhysicsWorld::SetGravity(Vector3 gravity) {
  if (!check::Require(IsFinite(gravity), "gravity", {gravity.x, gravity.y, gravity.z}, "finite")) return;
  gravity_ = gravity;
  bullet_->dynamics().setGravity(ToBullet(gravity));
}

// --- queries ------------------------------------------------------------------------------------

std::optional<RaycastHit> PhysicsWorld::Raycast(Vector3 origin, Vector3 direction, float maxDistance, LayerMask mask,
                                                QueryTriggers triggers) {
  const std::optional<Ray> ray = AcceptedRay("Raycast", origin, direction, maxDistance);
  if (!ray) return std::nullopt;
  SyncTransforms();
  std::optional<RaycastHit> nearest;
  float reach = ray->maxDistance;
  CastRay(*bullet_, *ray, reach, mask, triggers, [&](ColliderBody& body, const PlacedShape::RayHit& hit) {
    if (nearest && hit.distance >= nearest->distance) return;
    nearest = MakeHit(*ray, body, hit);
    reach = hit.distance;
  });
  return nearest;
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(Vector3 origin, Vector3 direction, float maxDistance, LayerMask mask,
                                                 QueryTriggers triggers) {
  std::vector<RaycastHit> hits;
  RaycastAll(origin, direction, maxDistance, hits, mask, triggers);
  return hits;
}

int PhysicsWorld::RaycastAll(Vector3 origin, Vector3 direction, float maxDistance, std::vector<RaycastHit>& hits,
                             LayerMask mask, QueryTriggers triggers) {
  hits.clear();
  const std::optional<Ray> ray = AcceptedRay("RaycastAll", origin, direction, maxDistance);
  if (!ray) return 0;
  SyncTransforms();
  // Each hit goes in behind those no farther away: a stable order, sorted as it is built, which
  // (unlike std::stable_sort's buffer) allocates nothing. A ray meets a few colliders.
  CastRay(*bullet_, *ray, ray->maxDistance, mask, triggers, [&](ColliderBody& body, const PlacedShape::RayHit& hit) {
    const auto after = std::upper_bound(hits.begin(), hits.end(), hit.distance,
                                        [](float distance, const RaycastHit& placed) { return distance < placed.distance; });
    hits.insert(after, MakeHit(*ray, body, hit));
  });
  return static_cast<int>(hits.size());
}

int PhysicsWorld::OverlapSphereNonAlloc(Vector3 center, float radius, std::span<Collider*> results, LayerMask mask,
                                        QueryTriggers triggers) {
  if (!IsFinite(center) || !std::isfinite(radius) || radius < 0) {
    log::Error("OverlapSphereNonAlloc refused: center " + Describe(center) + " and radius " + std::to_string(radius) +
               " must be finite, the radius 0 or more");
    return 0;
  }
  SyncTransforms();
  std::size_t count = 0;
  auto visit = [&](ColliderBody& body) {
    if (count == results.size() || !SeenBy(body, mask, triggers)) return;
    if (body.Placed().OverlapsSphere(center, radius)) results[count++] = &body.collider();
  };
  BoxCandidates<decltype(visit)> candidates(visit);
  const btVector3 reach(radius, radius, radius);
  const btDbvtVolume box = btDbvtVolume::FromMM(ToBullet(center) - reach, ToBullet(center) + reach);
  // Both trees of the broad phase, as btDbvtBroadphase::aabbTest walks them, with a kept stack.
  for (btDbvt& tree : bullet_->broadphase().m_sets) {
    tree.collideTVNoStackAlloc(tree.m_root, box, bullet_->queryStack(), candidates);
  }
  return static_cast<int>(count);
}

Vector3 PhysicsWorld::ClosestPoint(const Collider& collider, Vector3 point) const {
  if (!IsFinite(point)) {
    log::Error("ClosestPoint refused: point " + Describe(point) + " is not finite");
    return point;
  }
  const ObjectPose pose = ObjectPose::Of(collider.transform());
  return PlacedShape(collider.ScaledShape(pose.scale), pose).ClosestPoint(point);
}

// --- the fixed step -----------------------------------------------------------------------------

void PhysicsWorld::FixedStep(World&, float seconds) {
  SyncTransforms();
  KeepMoversMoving();
  // No substeps: the world's fixed step is the step.
  bullet_->dynamics().stepSimulation(seconds, 0);
  RebuildRestingTree();
  WriteBackBodies();
  // Colliders riding on the bodies' objects (triggers, children) follow them before the triggers
  // are looked at.
  SyncTransforms();
  FindTriggerPairs();
  CollectTriggerEvents();
  DeliverTriggerEvents();
}

void PhysicsWorld::SyncTransforms() {
  // Nothing moved since the last look: the cached poses are right and the look can be skipped.
  if (world_.transformVersion() == syncedVersion_) return;
  // Only what moved (each moved transform with everything below it) can have a new pose. Looking
  // at just those keeps a query's cost from growing with the colliders of the whole world, which,
  // with every character moving and querying each frame, would make a frame's cost grow with
  // their square.
  movedWatches_.clear();
  movedBodies_.clear();
  for (const Transform* moved : world_.movedTransforms()) CollectMoved(moved->gameObject());
  world_.ClearMovedTransforms();
  // In the order of a look over all of them, so that the physics world changes as it always did.
  std::sort(movedWatches_.begin(), movedWatches_.end());
  movedWatches_.erase(std::unique(movedWatches_.begin(), movedWatches_.end()), movedWatches_.end());
  for (const std::size_t index : movedWatches_) {
    Watch& watch = watched_[index];
    const ObjectPose pose = PoseOf(*watch.object);
    if (!SamePose(pose, watch.pose)) Resync(watch, pose);
  }
  std::sort(movedBodies_.begin(), movedBodies_.end());
  movedBodies_.erase(std::unique(movedBodies_.begin(), movedBodies_.end()), movedBodies_.end());
  for (const std::size_t slot : movedBodies_) SyncBody(*bodies_[slot]);
  syncedVersion_ = world_.transformVersion();
}

void PhysicsWorld::CollectMoved(const GameObject& object) {
  for (const auto& component : object.components()) {
    switch (PartOf(*component)) {
      case Part::Collider: {
        const auto& collider = static_cast<const Collider&>(*component);
        if (collider.body_ && !collider.body_->rigidbody()) movedWatches_.push_back(collider.body_->watch);
        break;
      }
      case Part::Rigidbody: {
        const auto& rigidbody = static_cast<const Rigidbody&>(*component);
        if (rigidbody.body_) movedBodies_.push_back(rigidbody.body_->slot);
        break;
      }
      case Part::None: break;
    }
  }
  for (const auto& child : object.children()) CollectMoved(*child);
}

PhysicsWorld::Part PhysicsWorld::PartOf(const Component& component) {
  // A dynamic_cast for every component of every moved object was a good part of a frame; a
  // component's class answers the same every time, so each class is cast once.
  const ComponentType* type = &component.type();
  for (const auto& [known, part] : partOfType_) {
    if (known == type) return part;
  }
  Part part = Part::None;
  if (dynamic_cast<const Collider*>(&component)) {
    part = Part::Collider;
  } else if (dynamic_cast<const Rigidbody*>(&component)) {
    part = Part::Rigidbody;
  }
  partOfType_.emplace_back(type, part);
  return part;
}

void PhysicsWorld::Resync(Watch& watch, const ObjectPose& pose) {
  ColliderBody& body = *watch.body;
  if (!UsablePose(pose, body.collider().gameObject(), body.badPoseReported)) return;
  if (pose.scale == watch.pose.scale) {
    body.Place(pose);
    bullet_->dynamics().updateSingleAabb(&body.object());
  } else {
    // Out and in again: Bullet keeps pair state made for the old shape.
    bullet_->dynamics().removeCollisionObject(&body.object());
    body.Rebuild(pose);
    bullet_->dynamics().addCollisionObject(&body.object());
  }
  watch.pose = pose;
  watch.moved = true;
}

// Bullet moves a proxy that was not updated in its last two steps into the tree of resting
// things. A collider that moves with a character (a head) would go there each time its character
// pauses, and back at the next move; in between, its box, standing above the walls, widens the
// boxes of the resting tree around it so that sight lines crossing the field enter them all. A
// collider that has moved once is taken to move again: an update with its own box keeps it among
// the moving at the cost of a list move, and leaves its box as it is.
void PhysicsWorld::KeepMoversMoving() {
  btDbvtBroadphase& broadphase = bullet_->broadphase();
  for (const Watch& watch : watched_) {
    if (!watch.moved) continue;
    btBroadphaseProxy* proxy = watch.body->object().getBroadphaseHandle();
    if (proxy) broadphase.setAabb(proxy, proxy->m_aabbMin, proxy->m_aabbMax, &bullet_->dispatcher());
  }
}

// Bullet adds what comes to rest to the resting tree one at a time, each where it fits best at
// the time, and tidies the tree by a step or so per frame: built once for all, the tree of the
// walls and the ground stays at a depth that a ray crosses in a few boxes. Bullet notes the
// arrivals in m_fixedleft (what it has still to tidy): they are now tidied.
void PhysicsWorld::RebuildRestingTree() {
  btDbvtBroadphase& broadphase = bullet_->broadphase();
  if (broadphase.m_fixedleft == 0) return;
  broadphase.m_sets[1].optimizeTopDown(kRestingTreeBottomUp);
  broadphase.m_fixedleft = 0;
}

void PhysicsWorld::SyncBody(RigidbodyBody& body) {
  const ObjectPose pose = PoseOf(body.owner().gameObject());
  if (SamePose(pose, body.pose()) || !UsablePose(pose, body.owner().gameObject(), body.badPoseReported)) return;
  if (pose.scale != body.pose().scale) {
    const std::vector<ColliderBody*> carried = body.colliders();
    for (ColliderBody* collider : carried) {
      body.Detach(*collider);
      collider->Rebuild(pose);
      body.Attach(*collider);
    }
  }
  body.Place(pose);
  bullet_->dynamics().updateSingleAabb(&body.body());
}

void PhysicsWorld::WriteBackBodies() {
  for (const auto& body : bodies_) {
    if (body->owner().isKinematic()) continue;
    const btTransform& moved = body->body().getWorldTransform();
    Transform& transform = body->owner().transform();
    transform.SetPosition(ToEngine(moved.getOrigin()));
    transform.SetRotation(ToEngine(moved.getRotation()));
    // What the transform now reads, so that the next sync sees no move of its own.
    body->SetPose(ObjectPose::Of(transform));
    // Bullet leaves the bounding box where the step began; queries and triggers need it here.
    bullet_->dynamics().updateSingleAabb(&body->body());
  }
}

// --- triggers -----------------------------------------------------------------------------------

void PhysicsWorld::FindTriggerPairs() {
  foundPairs_.clear();
  for (const Watch& watch : watched_) {
    ColliderBody& trigger = *watch.body;
    if (!trigger.collider().isTrigger()) continue;
    TriggerOverlaps overlaps(trigger, foundPairs_);
    BoxCandidates<TriggerOverlaps> candidates(overlaps);
    btVector3 low;
    btVector3 high;
    trigger.bulletShape().getAabb(trigger.object().getWorldTransform(), low, high);
    const btDbvtVolume box = btDbvtVolume::FromMM(low, high);
    for (btDbvt& tree : bullet_->broadphase().m_sets) {
      tree.collideTVNoStackAlloc(tree.m_root, box, bullet_->queryStack(), candidates);
    }
  }
  std::sort(foundPairs_.begin(), foundPairs_.end(), PairLess);
}

void PhysicsWorld::CollectTriggerEvents() {
  events_.clear();
  ForEachMissing(pairs_, foundPairs_, [&](const TriggerPair& pair) {
    events_.push_back({&pair.first->collider(), &pair.second->collider(), false});
  });
  ForEachMissing(foundPairs_, pairs_, [&](const TriggerPair& pair) {
    events_.push_back({&pair.first->collider(), &pair.second->collider(), true});
  });
  // From here on a collider that leaves drops its pairs from the new set.
  pairs_.swap(foundPairs_);
}

void PhysicsWorld::DeliverTriggerEvents() {
  // Receivers may enable, disable and destroy colliders: nothing here is looked at again but the
  // events, which hold handles.
  std::vector<TriggerEvent> events;
  events.swap(events_);
  for (const TriggerEvent& event : events) {
    DeliverTriggerEvent(event.first, event.second, event.enter);
    DeliverTriggerEvent(event.second, event.first, event.enter);
  }
  events.clear();
  events_.swap(events);
}

void PhysicsWorld::DeliverTriggerEvent(const Handle<Collider>& receiver, const Handle<Collider>& other, bool enter) {
  Collider* self = receiver.get();
  if (!self || self->destroyed()) return;
  GameObject& object = self->gameObject();
  // Indexes and a fresh look at the state before each call, since each call may change it.
  for (std::size_t i = 0; i < object.components().size(); ++i) {
    Collider* otherCollider = other.get();
    if (!object.activeInHierarchy() || object.destroyed() || !otherCollider || otherCollider->destroyed()) return;
    std::shared_ptr<Component> component = object.components()[i];
    auto* listener = dynamic_cast<TriggerReceiver*>(component.get());
    if (!listener || component->destroyed()) continue;
    if (enter) {
      listener->OnTriggerEnter(*otherCollider);
    } else {
      listener->OnTriggerExit(*otherCollider);
    }
  }
}

void PhysicsWorld::DropPairsOf(const ColliderBody& body) {
  std::erase_if(pairs_, [&](const TriggerPair& pair) { return pair.first == &body || pair.second == &body; });
}

// --- joining and leaving ------------------------------------------------------------------------

namespace {

// The pose to build a new body at: the object's, or the origin while that is not finite.
ObjectPose StartingPose(const GameObject& object, bool& reported) {
  const ObjectPose pose = PoseOf(object);
  return UsablePose(pose, object, reported) ? pose : ObjectPose{};
}

template <class T>
void EraseSlot(std::vector<std::unique_ptr<T>>& list, std::size_t slot) {
  list[slot] = std::move(list.back());
  list[slot]->slot = slot;
  list.pop_back();
}

}  // namespace

void PhysicsWorld::Add(Collider& collider) {
  if (collider.physics_) return;
  bool reported = false;
  const ObjectPose pose = StartingPose(collider.gameObject(), reported);
  if (collider.serial_ == 0) collider.serial_ = nextSerial_++;
  auto made = std::make_unique<ColliderBody>(collider, collider.serial_, pose);
  ColliderBody& body = *made;
  body.badPoseReported = reported;
  body.slot = colliders_.size();
  colliders_.push_back(std::move(made));
  collider.physics_ = this;
  collider.body_ = &body;
  Rigidbody* rigidbody = collider.isTrigger() ? nullptr : collider.gameObject().GetComponent<Rigidbody>();
  if (rigidbody && rigidbody->body_) {
    rigidbody->body_->Attach(body);
  } else {
    AddStandalone(body);
  }
}

void PhysicsWorld::Remove(Collider& collider) {
  ColliderBody* body = collider.body_;
  if (!body) return;
  DropPairsOf(*body);
  if (RigidbodyBody* rigidbody = body->rigidbody()) {
    rigidbody->Detach(*body);
  } else {
    RemoveStandalone(*body);
  }
  collider.physics_ = nullptr;
  collider.body_ = nullptr;
  EraseSlot(colliders_, body->slot);
}

void PhysicsWorld::Readd(Collider& collider) {
  Remove(collider);
  Add(collider);
}

void PhysicsWorld::Rebuild(Collider& collider) {
  ColliderBody& body = *collider.body_;
  if (RigidbodyBody* rigidbody = body.rigidbody()) {
    rigidbody->Detach(body);
    body.Rebuild(rigidbody->pose());
    rigidbody->Attach(body);
    return;
  }
  // Out and in again: Bullet keeps pair state made for the old shape.
  bullet_->dynamics().removeCollisionObject(&body.object());
  body.Rebuild(body.pose());
  bullet_->dynamics().addCollisionObject(&body.object());
}

void PhysicsWorld::AddStandalone(ColliderBody& body) {
  bullet_->dynamics().addCollisionObject(&body.object());
  body.watch = watched_.size();
  watched_.push_back({&body.collider().gameObject(), body.pose(), &body});
}

void PhysicsWorld::RemoveStandalone(ColliderBody& body) {
  bullet_->dynamics().removeCollisionObject(&body.object());
  watched_[body.watch] = watched_.back();
  watched_[body.watch].body->watch = body.watch;
  watched_.pop_back();
}

void PhysicsWorld::Add(Rigidbody& rigidbody) {
  if (rigidbody.physics_) return;
  GameObject& object = rigidbody.gameObject();
  for (const Rigidbody* other : object.GetComponents<Rigidbody>()) {
    if (other != &rigidbody && other->body_) {
      log::Error("\"" + object.name() + "\" already has a simulated Rigidbody; another one is left out");
      return;
    }
  }
  bool reported = false;
  const ObjectPose pose = StartingPose(object, reported);
  auto made = std::make_unique<RigidbodyBody>(rigidbody, pose);
  RigidbodyBody& body = *made;
  body.badPoseReported = reported;
  for (Collider* collider : object.GetComponents<Collider>()) {
    ColliderBody* carried = collider->body_;
    if (!carried || collider->isTrigger()) continue;
    RemoveStandalone(*carried);
    body.Attach(*carried);
  }
  body.Configure(ToBullet(gravity_));
  bullet_->dynamics().addRigidBody(&body.body());
  body.slot = bodies_.size();
  bodies_.push_back(std::move(made));
  rigidbody.physics_ = this;
  rigidbody.body_ = &body;
}

void PhysicsWorld::Remove(Rigidbody& rigidbody) {
  RigidbodyBody* body = rigidbody.body_;
  if (!body) return;
  rigidbody.velocity_ = ToEngine(body->body().getLinearVelocity());
  bullet_->dynamics().removeRigidBody(&body->body());
  // Its colliders stand on their own again, where the body left them.
  const std::vector<ColliderBody*> carried = body->colliders();
  for (ColliderBody* collider : carried) {
    body->Detach(*collider);
    collider->Place(body->pose());
    AddStandalone(*collider);
  }
  rigidbody.physics_ = nullptr;
  rigidbody.body_ = nullptr;
  EraseSlot(bodies_, body->slot);
}

void PhysicsWorld::Reconfigure(Rigidbody& rigidbody) {
  RigidbodyBody& body = *rigidbody.body_;
  bullet_->dynamics().removeRigidBody(&body.body());
  body.Configure(ToBullet(gravity_));
  bullet_->dynamics().addRigidBody(&body.body());
}

}  // namespace engine
