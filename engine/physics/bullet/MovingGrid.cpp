#include "engine/physics/bullet/MovingGrid.h"

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {
namespace {

// About five characters' width: a sight line across a field crosses a cell in a few metres, and
// a cell rarely holds more than a couple of characters.
constexpr float kCellSize = 4;
// The cells of a field larger than this many are made larger instead.
constexpr int kMostCells = 4096;
// A box covering more cells than this (a large moving body) is looked at by every ray instead.
constexpr int kMostCellsPerBox = 16;
// Boxes are entered in the cells of a little more than their extent, so that a ray grazing a cell's
// edge, where rounding decides which cell it is in, still meets them.
constexpr float kEdgeSlack = 0.01f;

constexpr float kNever = std::numeric_limits<float>::infinity();

// The client of a proxy of a collision world's broad phase is its collision object, which keeps
// the proxy's entry: a look-up that allocates nothing.
btCollisionObject& ClientOf(const btDbvtProxy& proxy) { return *static_cast<btCollisionObject*>(proxy.m_clientObject); }

}  // namespace

void MovingGrid::Place(btDbvtProxy& proxy) {
  btCollisionObject& client = ClientOf(proxy);
  int slot = client.getUserIndex2();
  if (slot < 0) {
    if (freeEntries_.empty()) {
      slot = static_cast<int>(entries_.size());
      entries_.emplace_back();
    } else {
      slot = freeEntries_.back();
      freeEntries_.pop_back();
    }
    client.setUserIndex2(slot);
    entries_[slot] = Entry{};
    entries_[slot].proxy = &proxy;
  }
  Entry& entry = entries_[slot];
  if (entry.resting) {
    entry.resting = false;
    moving_.push_back(slot);
    Link(slot);
    return;
  }
  const btDbvtVolume& box = proxy.leaf->volume;
  // Bullet widens a moving box by a margin and keeps it while the proxy stays inside, and most
  // moves that do change it stay within the cells the box was in.
  if (box.Mins().x() == entry.lowX && box.Mins().z() == entry.lowZ && box.Maxs().x() == entry.highX &&
      box.Maxs().z() == entry.highZ) {
    return;
  }
  CellRange cells{};
  if (!entry.loose && FitsInCells(box, cells) && cells == entry.cells) {
    Remember(entry, box);
    return;
  }
  Unlink(slot);
  Link(slot);
}

void MovingGrid::Remove(const btDbvtProxy& proxy) {
  btCollisionObject& client = ClientOf(proxy);
  const int slot = client.getUserIndex2();
  if (slot < 0) return;
  client.setUserIndex2(-1);
  if (!entries_[slot].resting) {
    Unlink(slot);
    moving_.erase(std::find(moving_.begin(), moving_.end(), slot));
  }
  Free(slot);
}

void MovingGrid::Refit() {
  float lowX = kNever;
  float lowZ = kNever;
  float highX = -kNever;
  float highZ = -kNever;
  // Those gone to rest leave the list; the rest keep their order, so that the cells list their
  // boxes the same way every run.
  std::erase_if(moving_, [&](int slot) {
    Entry& entry = entries_[slot];
    entry.resting = entry.proxy->stage == btDbvtBroadphase::STAGECOUNT;
    return entry.resting;
  });
  for (const int slot : moving_) {
    const btDbvtVolume& box = entries_[slot].proxy->leaf->volume;
    // A box that is not finite goes among the loose ones and leaves the grid's extent alone.
    if (!std::isfinite(box.Mins().x() + box.Mins().z() + box.Maxs().x() + box.Maxs().z())) continue;
    lowX = std::min(lowX, box.Mins().x());
    lowZ = std::min(lowZ, box.Mins().z());
    highX = std::max(highX, box.Maxs().x());
    highZ = std::max(highZ, box.Maxs().z());
  }
  heads_.clear();
  links_.clear();
  freeLinks_.clear();
  loose_.clear();
  width_ = 0;
  depth_ = 0;
  if (lowX <= highX) LayOut(lowX, lowZ, highX, highZ);
  for (const int slot : moving_) Link(slot);
  looseAtRefit_ = loose_.size();
}

void MovingGrid::LayOut(float lowX, float lowZ, float highX, float highZ) {
  cellSize_ = kCellSize;
  // A cell of room on each side for what moves before the next refit.
  const auto cellsAcross = [&](float low, float high) { return static_cast<double>((high - low) / cellSize_) + 3; };
  while (cellsAcross(lowX, highX) * cellsAcross(lowZ, highZ) > kMostCells) cellSize_ *= 2;
  width_ = static_cast<int>(cellsAcross(lowX, highX));
  depth_ = static_cast<int>(cellsAcross(lowZ, highZ));
  originX_ = lowX - cellSize_;
  originZ_ = lowZ - cellSize_;
  perCell_ = 1 / cellSize_;
  const std::size_t cells = static_cast<std::size_t>(width_) * static_cast<std::size_t>(depth_);
  // Room for twice as many, so that a crowd spreading out step by step reallocates only now and then.
  if (cells > heads_.capacity()) heads_.reserve(std::max(cells, 2 * heads_.capacity()));
  heads_.assign(cells, -1);
}

bool MovingGrid::FitsInCells(const btDbvtVolume& box, CellRange& cells) const {
  if (width_ == 0) return false;
  const auto cellOf = [&](float at, float origin) { return std::floor((at - origin) * perCell_); };
  const float x0 = cellOf(box.Mins().x() - kEdgeSlack, originX_);
  const float z0 = cellOf(box.Mins().z() - kEdgeSlack, originZ_);
  const float x1 = cellOf(box.Maxs().x() + kEdgeSlack, originX_);
  const float z1 = cellOf(box.Maxs().z() + kEdgeSlack, originZ_);
  // Also false for a box that is not finite.
  if (!(x0 >= 0 && z0 >= 0 && x1 < static_cast<float>(width_) && z1 < static_cast<float>(depth_))) return false;
  if ((x1 - x0 + 1) * (z1 - z0 + 1) > kMostCellsPerBox) return false;
  cells = {static_cast<int>(x0), static_cast<int>(z0), static_cast<int>(x1), static_cast<int>(z1)};
  return true;
}

void MovingGrid::Remember(Entry& entry, const btDbvtVolume& box) {
  entry.lowX = box.Mins().x();
  entry.lowZ = box.Mins().z();
  entry.highX = box.Maxs().x();
  entry.highZ = box.Maxs().z();
}

void MovingGrid::Link(int slot) {
  Entry& entry = entries_[slot];
  Remember(entry, entry.proxy->leaf->volume);
  entry.loose = !FitsInCells(entry.proxy->leaf->volume, entry.cells);
  if (entry.loose) {
    loose_.push_back(slot);
    return;
  }
  for (int z = entry.cells.z0; z <= entry.cells.z1; ++z) {
    for (int x = entry.cells.x0; x <= entry.cells.x1; ++x) {
      int& head = heads_[x + z * width_];
      int link = static_cast<int>(links_.size());
      if (freeLinks_.empty()) {
        links_.push_back({slot, head});
      } else {
        link = freeLinks_.back();
        freeLinks_.pop_back();
        links_[link] = {slot, head};
      }
      head = link;
    }
  }
}

void MovingGrid::Unlink(int slot) {
  const Entry& entry = entries_[slot];
  if (entry.loose) {
    loose_.erase(std::find(loose_.begin(), loose_.end(), slot));
    return;
  }
  for (int z = entry.cells.z0; z <= entry.cells.z1; ++z) {
    for (int x = entry.cells.x0; x <= entry.cells.x1; ++x) {
      int* from = &heads_[x + z * width_];
      while (*from >= 0 && links_[*from].entry != slot) from = &links_[*from].next;
      if (*from < 0) continue;
      const int link = *from;
      *from = links_[link].next;
      freeLinks_.push_back(link);
    }
  }
}

void MovingGrid::Free(int slot) {
  entries_[slot] = Entry{};
  freeEntries_.push_back(slot);
}

void MovingGrid::NextRay() {
  if (++ray_ != 0) return;
  // After four billion rays the marks start over.
  for (Entry& entry : entries_) entry.lastRay = 0;
  ray_ = 1;
}

bool MovingGrid::StartWalk(const RayInBoxes& ray, float reach, CellWalk& walk) const {
  if (width_ == 0) return false;
  // Where the ray comes over the grid, at any height.
  const float endX = originX_ + cellSize_ * static_cast<float>(width_);
  const float endZ = originZ_ + cellSize_ * static_cast<float>(depth_);
  const btDbvtVolume grid = btDbvtVolume::FromMM(btVector3(originX_, -BT_LARGE_FLOAT, originZ_),
                                                 btVector3(endX, BT_LARGE_FLOAT, endZ));
  float enter = 0;
  if (!ray.Enters(grid, BoxReach(reach), enter)) return false;
  const auto start = [&](float origin, float step, float inverse, float gridOrigin, int cells, int& cell, int& stepBy,
                         float& next, float& delta) {
    const float at = origin + step * enter;
    cell = std::clamp(static_cast<int>(std::floor((at - gridOrigin) * perCell_)), 0, cells - 1);
    if (step == 0) {
      stepBy = 0;
      next = kNever;
      delta = kNever;
      return;
    }
    stepBy = step > 0 ? 1 : -1;
    const float edge = gridOrigin + cellSize_ * static_cast<float>(step > 0 ? cell + 1 : cell);
    next = (edge - origin) * inverse;
    delta = cellSize_ * std::abs(inverse);
  };
  start(ray.origin.x(), ray.direction.x(), ray.inverse.x(), originX_, width_, walk.x, walk.stepX, walk.nextX,
        walk.deltaX);
  start(ray.origin.z(), ray.direction.z(), ray.inverse.z(), originZ_, depth_, walk.z, walk.stepZ, walk.nextZ,
        walk.deltaZ);
  return true;
}

bool MovingGrid::Advance(CellWalk& walk, float reach) const {
  // A walk that leaves the grid ends below.
  const float limit = BoxReach(reach);
  if (walk.nextX <= walk.nextZ) {
    if (walk.nextX > limit) return false;
    walk.x += walk.stepX;
    walk.nextX += walk.deltaX;
  } else {
    if (walk.nextZ > limit) return false;
    walk.z += walk.stepZ;
    walk.nextZ += walk.deltaZ;
  }
  return walk.x >= 0 && walk.x < width_ && walk.z >= 0 && walk.z < depth_;
}

}  // namespace engine
