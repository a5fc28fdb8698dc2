#pragma once

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>

#include <cstdint>
#include <vector>

#include "engine/physics/bullet/RayInBoxes.h"

namespace engine {

// The proxies of the broad phase's tree of moving things, laid out on a grid over the ground for
// rays. A ray walks a tree from its root down to each place its ends lie in, and a tree twice as
// full is a level deeper on both paths: with every character casting rays every frame, twice the
// characters cost more than twice as much. Walking the cells along a ray costs what its length and
// the crowd along it make, whatever the size of the field. GriddedBroadphase tells the grid of
// every proxy that joins, moves in or leaves the moving tree; the boxes are read from the tree's
// leaves, so that a ray finds exactly what a walk of the tree would. Each proxy's collision object
// holds the number of its entry in its second user index.
class MovingGrid {
 public:
  // The proxy is new, back in the moving tree or its box changed: it goes in the cells its box
  // covers now.
  void Place(btDbvtProxy& proxy);
  void Remove(const btDbvtProxy& proxy);
  // Lays the cells out again over where the moving proxies are now, without those Bullet has
  // moved to the resting tree. Once a step, after Bullet's own pass over the proxies, and before
  // a ray when many boxes have come outside the cells since.
  void Refit();

  // Calls visit(btDbvtProxy&) once for each proxy whose box the ray enters within `reach`, the
  // cells nearer the origin first. `reach` is read again at each cell: a visitor that shortens it
  // (the nearest hit so far) prunes what lies beyond.
  template <class Visit>
  void WalkRay(const RayInBoxes& ray, const float& reach, Visit& visit);

 private:
  struct CellRange {
    int x0, z0, x1, z1;
    bool operator==(const CellRange&) const = default;
  };
  struct Entry {
    btDbvtProxy* proxy = nullptr;
    CellRange cells{};
    // The box's extent over the ground when it was placed: a box that has not changed there
    // stays in its cells.
    float lowX = 0, lowZ = 0, highX = 0, highZ = 0;
    // Outside the cells, or covering too many of them: every ray looks at it.
    bool loose = false;
    // In the resting tree: in no cell. Kept, so that a proxy going back and forth between the
    // trees costs no allocation.
    bool resting = true;
    std::uint32_t lastRay = 0;
  };
  struct CellLink {
    int entry;
    int next;
  };
  // The cells a ray goes through, in order.
  struct CellWalk {
    int x, z;
    int stepX, stepZ;
    float nextX, nextZ;
    float deltaX, deltaZ;
  };

  void LayOut(float lowX, float lowZ, float highX, float highZ);
  bool FitsInCells(const btDbvtVolume& box, CellRange& cells) const;
  static void Remember(Entry& entry, const btDbvtVolume& box);
  void Link(int slot);
  void Unlink(int slot);
  void Free(int slot);
  bool StartWalk(const RayInBoxes& ray, float reach, CellWalk& walk) const;
  bool Advance(CellWalk& walk, float reach) const;
  void NextRay();

  std::vector<Entry> entries_;
  std::vector<int> freeEntries_;
  // The entries of the moving tree's proxies, in the order they came to it.
  std::vector<int> moving_;
  std::vector<int> loose_;
  // The cells, row by row along x: the first link of each, -1 for none.
  std::vector<int> heads_;
  std::vector<CellLink> links_;
  std::vector<int> freeLinks_;
  float originX_ = 0;
  float originZ_ = 0;
  float cellSize_ = 0;
  float perCell_ = 0;
  int width_ = 0;
  int depth_ = 0;
  std::uint32_t ray_ = 0;
  std::size_t looseAtRefit_ = 0;
  static constexpr std::size_t kLooseBeforeRefit = 16;
};

template <class Visit>
void MovingGrid::WalkRay(const RayInBoxes& ray, const float& reach, Visit& visit) {
  if (moving_.empty()) return;
  // Before the first step, or after many arrivals since the last (a scene just loaded), the
  // loose boxes would make every ray a look at each of them.
  if (loose_.size() > looseAtRefit_ + kLooseBeforeRefit) Refit();
  NextRay();
  auto look = [&](int slot) {
    Entry& entry = entries_[slot];
    if (entry.lastRay == ray_) return;
    entry.lastRay = ray_;
    float entryAt = 0;
    if (ray.Enters(entry.proxy->leaf->volume, BoxReach(reach), entryAt)) visit(*entry.proxy);
  };
  for (const int slot : loose_) look(slot);
  CellWalk walk{};
  if (!StartWalk(ray, reach, walk)) return;
  do {
    for (int link = heads_[walk.x + walk.z * width_]; link >= 0; link = links_[link].next) look(links_[link].entry);
  } while (Advance(walk, reach));
}

}  // namespace engine
